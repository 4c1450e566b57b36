// The entity fields of the state dump, by subsystem. Each subsystem adds its own block here; an
// entity's fields sit under its kind's name ("oZOQ": {...}), the multiplier list under "multipliers".
#include "core/game.h"
#include "core/startup/oIntro.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"
#include "runner/dump.h"
#include "runner/dump_character.h"
#include "runner/dump_services.h"
#include "runner/spectacle_dump.h"
#include "screens/oUI.h"

namespace {

// The frenzy controller's block keeps the skin in use beside its own fields, as it always has.
void dump_frenzy(Scene& sc, int skin, nlohmann::json& out) {
    if (const oZOQ* z = sc.first<oZOQ>())
        out["oZOQ"] = {{"ZOQ", z->ZOQ},     {"timer", z->timer}, {"mult", z->mult}, {"hue", z->hue},
                       {"bandw", z->bandw}, {"ashad", z->ashad}, {"skin", skin},    {"black", z->black}};
    if (const oCamera* c = sc.first<oCamera>()) out["oCamera"] = {{"madness", c->madness}};
    if (const oUpdates* u = sc.first<oUpdates>()) {
        auto list = nlohmann::json::array();
        for (const oMultiplier* f : u->mult) list.push_back({{"text", f->text}, {"m", f->m}, {"dist", f->dist}});
        out["multipliers"] = list;
    }
}

// The intro's clock and stages, so that a trace shows a cold start step by step.
void dump_intro(Scene& sc, nlohmann::json& out) {
    if (const oIntro* i = sc.first<oIntro>())
        out["oIntro"] = {{"t", i->t},     {"eyestep", i->eyestep}, {"s", i->s},
                         {"mad", i->mad}, {"ashad", i->ashad},     {"black", i->black}};
}

void dump_ui(Scene& sc, nlohmann::json& out) {
    if (const oUI* ui = sc.first<oUI>())
        out["oUI"] = {
            {"store", ui->store}, {"t", ui->t}, {"story", ui->story}, {"info", ui->info}, {"share", ui->share}};
}

}  // namespace

void dump_game_fields(Game& g, nlohmann::json& out) {
    if (!g.scene) return;
    dump_frenzy(*g.scene, g.skin, out);
    dump_intro(*g.scene, out);
    dump_spectacle(*g.scene, out);
    dump_ui(*g.scene, out);
    dump_character(g, out);
    dump_services(g, out);
}
