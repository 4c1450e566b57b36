// The random spawns of frenzy mode: their chances at madness 1 and 4, the silent third explosion,
// and each apparition's path, lifetime and end with frenzy mode.
#include "frenzy/spawns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frenzy/apparitions.h"
#include "frenzy/oText.h"
#include "frenzy/spectacle_rig.h"

TEST(Spawns, ExplosionChanceShrinksWithMultAndMadnessToAFloorOf8) {
    const struct {
        double mult, madness, n;
    } cases[] = {
        {1, 1, 844.5}, {2, 1, 108.0},  {5, 1, 49.3}, {100, 1, 17.5},
        {1, 4, 211.1}, {12.3, 4, 8.0}, {1000, 4, 8}, {0.5, 1, 8},
    };
    for (const auto& c : cases) EXPECT_NEAR(explosion_n(c.mult, c.madness), c.n, 0.5) << c.mult << " " << c.madness;
}

namespace {

// Calls the spawns `calls` times at a fixed madness and mult (no frames run, so nothing ends)
// and counts what they made.
struct Made {
    int explosions, frogs, sanics, numbas, corners;
};
Made roll(double madness, double mult, int calls, double fps) {
    SpectacleRig r(fps);
    r.frenzy_frame();
    r.cam().madness = madness;
    r.zoq().mult = mult;
    Scene& sc = r.scene();
    const Made before{sc.count<oExplosion>(), sc.count<oFrog>(), sc.count<oSanic>(), sc.count<oWrongNumba>(),
                      sc.count<oExplosion2>()};
    for (int i = 0; i < calls; ++i) frenzy_spawns(r.g(), r.zoq());
    return {sc.count<oExplosion>() - before.explosions, sc.count<oFrog>() - before.frogs,
            sc.count<oSanic>() - before.sanics, sc.count<oWrongNumba>() - before.numbas,
            sc.count<oExplosion2>() - before.corners};
}

}  // namespace

// The chances are per update, whatever the frame step: 30 frames per second rolls as often per
// frame as 60 do, so the rates per second halve.
TEST(Spawns, RatesAtMadnessOneAndFour) {
    constexpr int kCalls = 120000;
    const struct {
        double madness, mult, fps;
        double explosions, frogs, sanics, corners;  // expected per call: 1 / (floor(N) + 1)
    } cases[] = {
        {1, 1, 60, 1.0 / 845, 1.0 / 201, 1.0 / 6001, 0},
        {4, 1, 60, 1.0 / 212, 1.0 / 51, 1.0 / 1501, 0},
        {4, 60, 60, 1.0 / 9, 1.0 / 51, 1.0 / 1501, 1.0 / 101},
        {4, 60, 30, 1.0 / 9, 1.0 / 51, 1.0 / 1501, 1.0 / 101},
    };
    for (const auto& c : cases) {
        const Made m = roll(c.madness, c.mult, kCalls, c.fps);
        auto near = [&](int got, double rate, const char* what) {
            const double want = rate * kCalls;
            EXPECT_NEAR(got, want, 4 * std::sqrt(want) + 1)
                << what << " at madness " << c.madness << " mult " << c.mult << " fps " << c.fps;
        };
        near(m.explosions, c.explosions, "explosions");
        near(m.frogs, c.frogs, "frogs");
        near(m.sanics, c.sanics, "flybys");
        near(m.numbas, c.sanics, "wrong numbers");
        near(m.corners, c.corners, "corner explosions");
    }
}

TEST(Spawns, ThirdAndLaterExplosionsAreSilent) {
    SpectacleRig r;
    r.frenzy_frame();
    r.cam().madness = 4;
    r.zoq().mult = 1000;  // N at its floor of 8
    r.rig.hp.audio.clear_log();
    for (int i = 0; i < 400; ++i) frenzy_spawns(r.g(), r.zoq());
    ASSERT_GT(r.scene().count<oExplosion>(), 10);
    EXPECT_EQ(r.rig.hp.audio.play_count("sndExplosion"), 2);
}

namespace {

// Random spawns keep coming while the tests run, so the entity under test carries a mark.
constexpr int kMark = -7777;
template <class T>
Entity& make_marked(Scene& sc) {
    T& e = sc.make<T>(600, 1000);
    e.depth = kMark;
    return e;
}
template <class T>
bool marked_alive(Scene& sc) {
    bool found = false;
    sc.each<T>([&](T& e) { found = found || e.depth == kMark; });
    return found;
}

}  // namespace

TEST(Apparitions, LifetimesAndTheEndOfFrenzy) {
    const struct {
        const char* name;
        Entity& (*make)(Scene&);
        bool (*alive)(Scene&);
        double steps;  // frame steps it lives in frenzy mode
        bool ends_with_frenzy;
    } cases[] = {
        {"explosion", make_marked<oExplosion>, marked_alive<oExplosion>, 42, false},
        {"corner explosion", make_marked<oExplosion2>, marked_alive<oExplosion2>, 100, true},
        {"wrong number", make_marked<oWrongNumba>, marked_alive<oWrongNumba>, 60, true},
        {"flyby", make_marked<oSanic>, marked_alive<oSanic>, 105, true},
        {"frog", make_marked<oFrog>, marked_alive<oFrog>, (2 * 1000 + 100) / 8.0, true},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        r.frenzy_frame();
        c.make(r.scene());
        int frames = 0;
        while (c.alive(r.scene()) && frames < 400) r.frenzy_frame(), ++frames;
        // A frog's heading may miss the centre by up to 10 degrees, shortening its chord.
        EXPECT_NEAR(frames, c.steps, c.steps > 200 ? 30 : 2) << c.name;
        c.make(r.scene());
        r.frenzy_frames(5);
        r.end_frenzy();
        r.rig.frames(2);
        EXPECT_EQ(!c.alive(r.scene()), c.ends_with_frenzy) << c.name;
    }
}

TEST(Apparitions, FrogFliesInFromRadiusHTowardsTheCentre) {
    SpectacleRig r;
    Game& g = r.g();
    r.frenzy_frame();
    for (int i = 0; i < 20; ++i) {
        const oFrog& f = r.scene().make<oFrog>(0, 0);
        EXPECT_NEAR(std::hypot(f.x - g.w, f.y - g.h), g.h, 1e-6);
        const double to_centre = std::atan2(-(g.h - f.y), g.w - f.x) * 180 / M_PI;
        EXPECT_LE(std::abs(std::remainder(f.dir - to_centre, 360.0)), 10 + 1e-9);
    }
}

TEST(Apparitions, WrongNumberCoversTheScreenUprightAndSanicShouts) {
    SpectacleRig r;
    Game& g = r.g();
    r.frenzy_frame();
    r.cam().madness = 4;
    r.frenzy_frames(40);  // the view is tilted
    const oWrongNumba& w = r.scene().make<oWrongNumba>(0, 0);
    EXPECT_GE(w.scale * 82, g.w);
    EXPECT_GE(w.scale * 130, g.h);
    r.rig.hp.gfx.clear();
    r.frenzy_frame();
    const DrawCommand* d = r.rig.hp.gfx.last("sWrongNumba");
    ASSERT_NE(d, nullptr);
    const View& v = g.pf.gfx.view();
    EXPECT_NEAR(d->rot, -v.angle, 1e-9);
    EXPECT_NEAR(std::abs(d->xscale), d->yscale, 1e-12);
    const int texts = r.scene().count<oText>();
    r.rig.hp.audio.clear_log();
    r.scene().make<oSanic>(0, 0);
    EXPECT_EQ(r.rig.hp.audio.play_count("sndSanic"), 1);
    EXPECT_GE(r.scene().count<oText>() - texts, 2);
}
