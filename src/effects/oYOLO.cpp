// oYOLO and the SWAG trigger.
#include "effects/oYOLO.h"

#include "audio/oSound.h"
#include "core/game.h"
#include "effects/oAnon.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"

// The clock runs here although nothing is drawn: at a step of 1, about 420 frames use up the 7
// seconds, unless frenzy mode ends first.
void oYOLO::draw(Game& g) {
    if (end_with_frenzy(g, *this)) return;
    t -= g.t / 60;
    if (t < 0) g.room().destroy(*this);
}

void start_swag(Game& g) {
    g.room().make<oYOLO>(0, 0);
    ZOQ_mult(g, "SWAG", 7, 8);
    put_text(g, 6);
    g.room().one<oSound>().take_slots(g, g.assets.sound("sndSwagTrack"));
}
