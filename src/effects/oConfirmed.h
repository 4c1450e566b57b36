// The CONFIRMED effect, 7 seconds: oConfirmed shows the big caption and piles marks (oIConfirmed)
// over the screen, at least 0.2 s apart and about two a second, restarting sndConfirmed with each.
// While it lives the music director starts no frenzy tracks and no screams. All marks vanish in
// the frame it ends.
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"
#include "platform/gfx/colour.h"

struct Sprite;

struct oConfirmed final : EntityOf<Kind::oConfirmed> {
    double t = 7;         // seconds left
    double l = 0;         // seconds since the last mark
    SoundHandle snd = 0;  // the playing sndConfirmed

    void create(Game& g) override;
    void update(Game& g) override;
    void destroy(Game& g) override;
};

// x, y are an overlay point. Later marks are larger and lie over the earlier ones; about one in
// eleven is the rare white mark at twice the size.
struct oIConfirmed final : EntityOf<Kind::oIConfirmed> {
    double a = 0;               // on-screen rotation, degrees
    double s = 1;               // size
    const Sprite* i = nullptr;  // sConfirmedMark or sConfirmedRareMark
    Colour c = c_white;         // tint

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The CONFIRM RIZADOZEZA trigger: silences the music and the scream at once, starts the effect and
// "CONFIRMED" x9 for 7 s.
void start_confirmed(Game& g);
