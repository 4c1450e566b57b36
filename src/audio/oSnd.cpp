// oSnd: the timed cut and the fade before it.
#include "audio/oSnd.h"

#include "core/game.h"

void oSnd::update(Game& game) {
    if (t < 0) {
        game.pf.audio.stop(snd);
        game.room().destroy(*this);
        return;
    }
    t -= game.t / 60.0;
    // NOTE: the fade is asked for again every frame from the gain the sound has now, so the gain
    // decays steadily (about a sixtieth per frame) instead of reaching 0 after one second.
    if (t < g) game.pf.audio.set_gain(snd, 0, 1000);
}
