// Expressions (the table of faces), tell_phrase with the skins' voice lines, and the main
// character's idle behaviour: the calm return, idle lines and faces, and the greeting.
#include "character/expressions.h"

#include <algorithm>
#include <array>

#include "character/gaze.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/set_skin.h"
#include "core/game.h"
#include "economy/skin_table.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"

namespace {

// A face is written straight into the character's shared fields: lid limits, pupil target and
// nerve for the eye motion to use, and a letter added to the phrase for the mouth to play out. The
// emotion and emotime fields carry the state between updates: while emotion is nonzero a face or
// hold runs, and once emotime is used up the calm row takes over. Idle behaviour reads an empty
// phrase as silence, so it relies on the mouth step having run before it.
enum class Pupil { keep, rest, doubled, wide };

struct Expression {
    const char* letter;  // appended to the phrase
    const char* emouth;  // the new rest mouth
    double uplim, botlim;
    Pupil pupil;
    double nerve;
    bool centre;  // stare straight ahead
};

// Nerve divides the odds of a new gaze move: at the box centre with t = 1, n is 60 / 0.000001 =
// 60,000,000, so the eye practically stays put.
constexpr double kStill = 0.000001;
constexpr std::array<Expression, 7> kExpressions{{
    {"-", "", 10, 10, Pupil::rest, 0.5, false},
    {"A", "A", 13, 13, Pupil::doubled, 4, false},
    {"O", "O", 13, 13, Pupil::doubled, 0.5, false},
    {"K", "K", 5, 13, Pupil::keep, kStill, true},
    {"K", "K", 13, 13, Pupil::wide, 8, false},
    {"O", "O", 13, 0, Pupil::keep, 0.1, true},
    {"-", "", 5, 5, Pupil::keep, kStill, true},
}};

}  // namespace

bool emote_fields(CharacterFields& c, int e, double d) {
    c.emotion = e;
    c.emotime = d;
    if (e < 0 || e >= static_cast<int>(kExpressions.size())) return false;  // a hold changes nothing else
    // The old rest mouth leads, so the mouth moves from it to the new one: rest "A" and face 2
    // give "AO".
    if (c.phrase.empty()) c.phrase = c.emouth;
    if (c.phrase.empty()) c.phrase = "-";
    const Expression& x = kExpressions[static_cast<std::size_t>(e)];
    c.phrase += x.letter;
    c.emouth = x.emouth;
    c.eye_uplim = x.uplim;
    c.eye_botlim = x.botlim;
    switch (x.pupil) {
        case Pupil::keep:
            break;
        case Pupil::rest:
            c.pupil_scalep = c.pupscale;
            break;
        case Pupil::doubled:
            c.pupil_scalep = std::min(2 * c.pupil_scalep, 2.5);
            break;
        case Pupil::wide:
            c.pupil_scalep = 2.5;
            break;
    }
    c.nerve = x.nerve;
    if (x.centre) eye_to_centre(c);
    // The caller must then reapply the skin, because look_step does so only while cats_eyep is 1.
    return c.cats_eyep != 1;
}

void emote(Game& g, oCharacter& c, int e, double d) {
    if (emote_fields(c, e, d)) set_skin(g, c, c.skin);
}

void emote(Game& g, oChrSkin& c, int e, double d) {
    if (emote_fields(c, e, d)) set_skin(g, c, c.skin);
}

namespace {

void line_effect(Game& g, oCharacter& c, LineEffect effect) {
    switch (effect) {
        case LineEffect::none:
            break;
        case LineEffect::stare:
            // Expression -1 writes only emotion and emotime, yet as a nonzero emotion it still
            // brings the calm face back after 3 seconds.
            emote(g, c, -1, 3);
            c.eye_uplim = 5;
            c.eye_botlim = 13;
            c.nerve = kStill;
            eye_to_centre(c);
            break;
        case LineEffect::wide_15:
        case LineEffect::wide_12:
            c.eye_uplim = 13;
            c.eye_botlim = 13;
            emote(g, c, -1, effect == LineEffect::wide_15 ? 1.5 : 1.2);
            break;
    }
}

bool page_showing(Game& g) {
    const oUI* ui = g.room().first<oUI>();
    return ui && !ui->idle();
}

}  // namespace

void tell_phrase(Game& g) {
    if (!g.scene) return;
    oCharacter* c = g.scene->first<oCharacter>();
    if (!c) return;
    const auto lines = skin_row(g.skin).voice();
    // This has to precede the pick, as size() - 1 would wrap around on an empty list.
    if (lines.empty()) {
        c->phrase = c->emouth + "-" + c->emouth;
        return;
    }
    const VoiceLine& line = lines[static_cast<std::size_t>(g.rng.irandom(static_cast<double>(lines.size() - 1)))];
    g.pf.audio.play(g.assets.sound(line.sound), false);
    line_effect(g, *c, line.effect);
    c->phrase = c->emouth + line.phrase + c->emouth;
}

void character_expressions(Game& g, oCharacter& c) {
    const double t = g.t;
    const bool frenzy = g.room().one<oZOQ>().ZOQ != 0;
    c.emotime -= t / 60;
    if (c.emotion != 0) {
        if (c.emotime <= 0) emote(g, c, 0, 2);
    } else if (c.phrase.empty()) {
        // Dividing by t keeps the rate per second even across frame rates.
        if (g.rng.chance((frenzy ? 1000 : 2000) / t) && c.start_phrase == -1 && !page_showing(g)) tell_phrase(g);
        // A line that has just begun a hold left emotime above zero, so no face replaces it here.
        if (c.emotime <= 0 && g.rng.chance((frenzy ? 200 : 400) / t))
            emote(g, c, static_cast<int>(g.rng.irandom_range(1, 6)), g.rng.random_range(2, 4));
    }
    if (c.start_phrase >= 0) {
        c.start_phrase += t / 60;
        if (c.start_phrase > 1) {
            c.start_phrase = -1;
            tell_phrase(g);
        }
    }
}
