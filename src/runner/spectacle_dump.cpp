// dump_spectacle: what a trace needs to follow the frenzy's spectacle frame by frame.
#include "runner/spectacle_dump.h"

#include "audio/oSound.h"
#include "core/scene.h"
#include "frenzy/oBigText.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCamera2.h"
#include "platform/audio/audio.h"

namespace {

// A null asset becomes an empty string, so the dump still carries the field. Otherwise the pointer
// leads into the asset's own name and is good only as long as that asset lives; the JSON value
// built from it holds a copy.
const char* name_of(const SoundAsset* snd) {
    return snd ? snd->name.c_str() : "";
}

}  // namespace

// Looks up the first instance of each type and skips the types the scene lacks, so a missing key
// means no instance, not zeroed fields.
void dump_spectacle(Scene& sc, nlohmann::json& out) {
    if (const oCamera* c = sc.first<oCamera>()) {
        auto& o = out["oCamera"];
        o["madness"] = c->madness;
        o["x"] = c->x;
        o["y"] = c->y;
        o["rn"] = c->rn;
        o["wn"] = c->wn;
        o["gn"] = c->gn;
        o["crosses"] = c->crosses;
    }
    if (const oCamera2* c2 = sc.first<oCamera2>()) out["oCamera2"] = {{"flash", c2->flash}};
    if (const oBigText* b = sc.first<oBigText>()) out["oBigText"] = {{"text", b->text.view()}, {"shown", b->shown()}};
    if (const oSound* s = sc.first<oSound>())
        out["oSound"] = {{"music", name_of(s->music_snd)},
                         {"dusic", name_of(s->dusic_snd)},
                         {"nochange", s->nochange},
                         {"xfiles", s->xfiles},
                         {"pitch", s->pitch}};
}
