// The effect kit (kit.h).
#include "frenzy/kit.h"

#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/oZOQ.h"

bool frenzy_on(Game& g) {
    return g.room().one<oZOQ>().ZOQ == 1;
}

bool end_with_frenzy(Game& g, Entity& e) {
    if (frenzy_on(g)) return false;
    g.room().destroy(e);
    return true;
}

void stop_if_playing(Audio& audio, SoundHandle& h) {
    // Handle 0 stands for no sound, so a second call on the same handle does nothing.
    if (h && audio.is_playing(h)) audio.stop(h);
    h = 0;
}

void clip_step(const Game& g, double& n) {
    // The counter neither wraps nor stops here; the caller compares it with its own frame count.
    n += g.t / 4;
}

ScreenPin pin_to_screen(const Game& g, double ox, double oy) {
    return {guixy2x(g, ox, oy), guixy2y(g, ox, oy), -g.pf.gfx.view().angle};
}
