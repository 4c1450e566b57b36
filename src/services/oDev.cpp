// oDev: counts the header taps in its world draw; a pause of a second or more starts over.
#include "services/oDev.h"

#include "core/game.h"
#include "screens/oUI.h"

void oDev::draw(Game& g) {
    const Pointer& p0 = g.pf.input.pointer[0];
    if (g.room().one<oUI>().store != 0 && p0.pressed && p0.y < 0.4 * g.h && p0.x > g.w / 3.0 && p0.x < 2 * g.w / 3.0) {
        get += 1;
        t = 1;
    }
    if (t <= 0) get = 0;
    if (t > 0) t -= g.t / 60;
    if (get >= 10) g.pf.services.debug.show(true);
}
