// oAnon and the ANONYMOUS trigger.
#include "effects/oAnon.h"

#include "audio/oSound.h"
#include "core/game.h"
#include "effects/oYOLO.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oMultiplier.h"

void oAnon::create(Game& g) {
    oSound& director = g.room().one<oSound>();
    Audio& audio = g.pf.audio;
    stop_if_playing(audio, director.scream);
    director.scream = audio.play(g.assets.sound("sndSkillEscape"), false);
    audio.set_gain(director.scream, 0);
    audio.set_gain(director.scream, 0.3, 2000);
}

void oAnon::update(Game& g) {
    t -= g.t / 60;
    // NOTE: cut short by the end of frenzy mode, it still closes behind its white flash.
    if (t < 0 || !frenzy_on(g)) {
        g.room().one<oCamera2>().flash = 2;
        g.room().destroy(*this);
    }
}

void start_anon(Game& g) {
    g.room().make<oAnon>(0, 0);
    ZOQ_mult(g, "ANONIMAS", 7, 10);
    g.room().one<oSound>().take_slots(g, g.assets.sound("sndAnonTrack"));
    g.room().one<oCamera2>().flash = 3;
}
