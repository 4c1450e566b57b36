// The trigger table and its roll. Rows 1 to 3 start the camera's sequences; the others start the
// effects of src/effects/, each of which declares its start beside its kind.
#include "frenzy/triggers.h"

#include "core/game.h"
#include "effects/doge.h"
#include "effects/fountain_pew.h"
#include "effects/kit.h"
#include "effects/lsd_cats.h"
#include "effects/oAnon.h"
#include "effects/oBrakkan.h"
#include "effects/oConfirmed.h"
#include "effects/oFronzoDog.h"
#include "effects/oFronzoWeed.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "effects/rito.h"
#include "effects/yolo_clips.h"
#include "frenzy/oCamera.h"

namespace {

// A gate that needs only the absence of the effect's own entities: none_of<Kind::oDoritos>.
template <Kind... K>
bool none_of(Game& g) {
    return ((g.room().count_kind(K) == 0) && ...);
}

bool always(Game&) { return true; }
oCamera& cam(Game& g) { return g.room().one<oCamera>(); }

}  // namespace

// clang-format off
constexpr std::array<Trigger, kMemes> kTriggers{{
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

void roll_triggers(Game& g) {
    if (!frenzy_on(g)) return;
    const double madness = cam(g).madness;
    for (int i = 0; i < kMemes; ++i) {
        const auto owned = g.meme[static_cast<std::size_t>(i)];
        if (owned <= 0) continue;
        // NOTE: the roll is drawn for every owned meme, built or not, so the random stream of a
        // game does not depend on which rows exist.
        const double r = g.rng.random(100);
        const Trigger& row = kTriggers[static_cast<std::size_t>(i)];
        if (formula(i, owned) * g.t * madness > r && row.start && row.gate(g)) row.start(g);
    }
}
