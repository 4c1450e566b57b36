// What the meme effects register with frenzy: the trigger rows, in the meme table's order (rows 1
// to 3 start the camera's sequences, the others the effects of this folder, each of which declares
// its start beside its kind), and the spawns of live effects.
#include "effects/hooks.h"

#include "core/game.h"
#include "effects/doge.h"
#include "effects/fountain_pew.h"
#include "effects/lsd_cats.h"
#include "effects/oAnon.h"
#include "effects/oBill.h"
#include "effects/oBrakkan.h"
#include "effects/oConfirmed.h"
#include "effects/oFronzoDog.h"
#include "effects/oFronzoWeed.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "effects/rito.h"
#include "effects/yolo_clips.h"
#include "frenzy/oCamera.h"
#include "frenzy/oUpdates.h"

namespace {

// A gate that needs only the absence of the effect's own entities: none_of<Kind::oDoritos>.
template <Kind... K>
bool none_of(Game& g) {
    return ((g.room().count_kind(K) == 0) && ...);
}

bool always(Game&) {
    return true;
}
oCamera& cam(Game& g) {
    return g.room().one<oCamera>();
}

}  // namespace

// clang-format off
constexpr TriggerTable kTriggers{{
    {"BEARDIE", always, start_beardie},
    {"WOW", [](Game& g) { return cam(g).wn > 90; }, [](Game& g) { cam(g).start_wow(g); }},
    {"IT'S TRIPPLE", [](Game& g) { return cam(g).rn >= 100; }, [](Game& g) { cam(g).start_rifle(g); }},
    {"GUNSGUNSGUNS", [](Game& g) { return cam(g).gn > 90; }, [](Game& g) { cam(g).start_guns(g); }},
    {"RITO", none_of<Kind::oDoritos>, start_rito},
    {"LSD CATS", none_of<Kind::oPCats>, start_lsd_cats},
    {"FOUNTAIN PEW", none_of<Kind::oMTN>, start_fountain_pew},
    {"YOLO", none_of<Kind::oGranma, Kind::oYolooo>, start_yolo},
    {"DOGE", none_of<Kind::oDogeController>, start_doge},
    {"420 BLAZE IT", none_of<Kind::oFronzoWeed>, start_blaze},
    {"ASSAULT FLAPPY", none_of<Kind::oBrakkan>, start_flappy},
    {"SWAG", none_of<Kind::oYOLO, Kind::oAnon>, start_swag},
    {"KRANDO", none_of<Kind::oKrando>, start_krando},
    {"CONFIRM RIZADOZEZA", none_of<Kind::oConfirmed>, start_confirmed},
    {"ANONYMOUS", none_of<Kind::oAnon, Kind::oYOLO>, start_anon},
}};
// clang-format on
static_assert(memes_follow(kTriggers), "one trigger row per meme, in the meme table's order");

void effect_spawns(Game& g) {
    Scene& sc = g.room();
    // NOTE: one chip per update, not scaled by the frame step: half as many at 30 fps.
    if (sc.exists<oDoritos>()) drop_chip(g);
    if (sc.exists<oMTN>() && g.rng.chance(20 / sc.one<oCamera>().madness)) throw_bottle(g);
    // NOTE: 1 in 4 per update, not scaled by the frame step either.
    if (sc.exists<oYOLO>() && g.rng.chance(3)) drop_bill(g);
}

void register_effects(oUpdates& updates) {
    updates.triggers = &kTriggers;
    updates.spawns = effect_spawns;
}
