// The roll of the trigger rows that the effects register (effects/hooks.h).
#include "frenzy/triggers.h"

#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera.h"
#include "frenzy/oUpdates.h"

void roll_triggers(Game& g) {
    if (!frenzy_on(g)) return;
    const double madness = g.room().one<oCamera>().madness;
    const oUpdates* updates = g.room().first<oUpdates>();
    const TriggerTable* rows = updates ? updates->triggers : nullptr;
    for (int i = 0; i < kMemes; ++i) {
        const auto owned = g.meme[static_cast<std::size_t>(i)];
        if (owned <= 0) continue;
        // NOTE: the roll is drawn for every owned meme, built or not, so the random stream of a
        // game does not depend on which rows exist.
        const double r = g.rng.random(100);
        if (!rows) continue;
        const Trigger& row = (*rows)[static_cast<std::size_t>(i)];
        if (formula(i, owned) * g.t * madness > r && row.start && row.gate(g)) row.start(g);
    }
}
