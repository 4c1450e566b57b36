// The character's fields in the runner's state dump: gaze, lids, mouth, face and the pulse.
#include "runner/dump_character.h"

#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "core/game.h"

// Copies the fields of the scene's first oCharacter and first oRizadozeza into one object each.
// The two lookups are independent, so either block can appear alone, and without a scene `out` is
// left as it came.
void dump_character(Game& g, nlohmann::json& out) {
    if (!g.scene) return;
    if (const oCharacter* c = g.scene->first<oCharacter>())
        out["oCharacter"] = {{"eyex", c->eyex},       {"eyey", c->eyey},       {"eyexp", c->eyexp},
                             {"eyeyp", c->eyeyp},     {"blinkun", c->blinkun}, {"blinkbn", c->blinkbn},
                             {"blink", c->blink},     {"mf", c->mf},           {"phrase", c->phrase},
                             {"emotion", c->emotion}, {"nerve", c->nerve},     {"pupil_scale", c->pupil_scale},
                             {"skin", c->skin}};
    // Here draw_mode goes out under the shorter key "draw".
    if (const oRizadozeza* r = g.scene->first<oRizadozeza>())
        out["oRizadozeza"] = {{"draw", r->draw_mode}, {"p", r->p}, {"pp", r->pp}};
}
