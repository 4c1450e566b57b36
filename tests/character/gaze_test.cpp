// The eye's motion: how often a move may start from the centre, an edge and a corner, how long a
// blink lasts, how a stepped path ends, and lids that stop a blink from ending.
#include "character/gaze.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "character/character_draw.h"
#include "character/character_fields.h"
#include "character/field_rig.h"

TEST(Gaze, MoveOddsGrowWithTheDistanceFromTheCentre) {
    struct Case {
        double x, y, t;
        MoveChance kind;
        double n;
    };
    const std::array<Case, 7> kCases{{
        {0, 0, 1, MoveChance::per_second, 120},  // 1 in 121 at the centre
        {30, 0, 1, MoveChance::per_second, 24},  // middle of an edge: 1 in 25
        {0, -20, 1, MoveChance::per_second, 24},
        {30, 20, 1, MoveChance::per_second, 120 / std::sqrt(50.0)},  // a corner: about 1 in 18
        {3, 2, 1, MoveChance::per_second, 120},                      // near the centre d stays 1
        {0, 0, 2, MoveChance::per_second, 60},                       // the same rate per second at 30 fps
        {0, 0, 2, MoveChance::per_update, 120},                      // the previews' rate is per update
    }};
    for (const Case& k : kCases) {
        CharacterFields c;
        c.eyex = k.x, c.eyey = k.y;
        EXPECT_NEAR(saccade_odds(c, k.t, k.kind), k.n, 1e-9) << k.x << ", " << k.y << " t " << k.t;
    }
    CharacterFields frantic;
    frantic.nerve = 61;  // a frenzy multiplier above 60: better than even odds at the centre
    EXPECT_LT(saccade_odds(frantic, 1, MoveChance::per_second), 1);
    CharacterFields numb;
    numb.nerve = 0;  // never given by the game, but no division by zero if it were
    EXPECT_TRUE(std::isfinite(saccade_odds(numb, 1, MoveChance::per_second)));
}

TEST(Gaze, ABlinkLastsTwiceTheRestPositionInFrameSteps) {
    for (const double rest : {10.0, 13.0}) {
        FieldRig r{"gaze", 11};
        r.c.eye_uplim = r.c.eye_botlim = r.c.blinkun = r.c.blinkbn = rest;
        r.c.blink = 1;
        int steps = 0;
        do {
            eye_lids(r.g, r.c);
            ++steps;
            EXPECT_EQ(std::abs(std::floor(r.c.blinkun)), std::abs(std::floor(r.c.blinkbn)));
        } while (r.c.blinkun != rest && steps < 100);
        EXPECT_EQ(steps, 2 * rest) << "rest " << rest;
        EXPECT_EQ(r.c.blinkbn, rest);
    }
}

TEST(Gaze, EveryBlinkShowsTheEyeShutAt60And30Fps) {
    // From an odd rest a 30 fps step of 2 would jump from lid frame 1 to 1 again (position -1)
    // and the eye would never close; a lid that crosses closed shows closed for one update.
    for (const double step : {1.0, 2.0})
        for (const double rest : {13.0, 5.0, 10.0, 7.5}) {
            FieldRig r{"gaze", 11};
            r.g.t = step;
            r.c.eye_uplim = r.c.eye_botlim = r.c.blinkun = r.c.blinkbn = rest;
            r.c.blink = 1;
            bool top_shut = false, bottom_shut = false;
            for (int i = 0; i < 100 && r.c.blink == 1; ++i) {
                eye_lids(r.g, r.c);
                top_shut |= lid_frame(r.c.blinkun) == 0;
                bottom_shut |= lid_frame(r.c.blinkbn) == 0;
            }
            EXPECT_TRUE(top_shut && bottom_shut) << "rest " << rest << " at step " << step;
            EXPECT_EQ(r.c.blinkun, rest) << "the blink ends back at rest";
        }
}

TEST(Gaze, LidsOfUnequalRestCloseTogether) {
    FieldRig r{"gaze", 11};
    r.c.eye_uplim = r.c.blinkun = 5;
    r.c.eye_botlim = r.c.blinkbn = 13;
    r.c.blink = 1;
    for (int i = 0; i < 13; ++i) eye_lids(r.g, r.c);
    EXPECT_NEAR(r.c.blinkun, 0, 1e-9);  // both lids closed at the same step
    EXPECT_NEAR(r.c.blinkbn, 0, 1e-9);
}

TEST(Gaze, ALidRestingAtZeroKeepsABlinkFromEnding) {
    FieldRig r{"gaze", 11};
    r.c.eye_uplim = 13;
    r.c.eye_botlim = 0;  // expression 5
    r.c.blinkun = 13;
    r.c.blinkbn = 6;  // not yet down at its rest position
    r.c.blink = 1;
    for (int i = 0; i < 200; ++i) eye_lids(r.g, r.c);
    EXPECT_EQ(r.c.blink, 1);
    EXPECT_EQ(r.c.blinkbn, 6);
    r.c.eye_botlim = 10;  // the next expression lifts it: now the blink can end
    for (int i = 0; i < 60 && r.c.blinkun != 13; ++i) eye_lids(r.g, r.c);
    EXPECT_EQ(r.c.blinkun, 13);
}

TEST(Gaze, OpenLidsWalkToANewRestOneUnitAFrameStep) {
    FieldRig r{"gaze", 11};
    r.c.eye_uplim = 5;
    r.c.blinkl = -1000;  // no spontaneous blink
    const std::array<double, 6> kExpected{9, 8, 7, 6, 5, 5};
    for (const double want : kExpected) {
        eye_lids(r.g, r.c);
        EXPECT_EQ(r.c.blinkun, want);
        EXPECT_EQ(r.c.blinkbn, 10);
    }
}

TEST(Gaze, ASteppedPathStopsOneStepShortOrOnTheEnd) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        FieldRig r{"gaze", 11};
        r.g.rng.set_seed(seed);
        r.c.eyexp = 20;  // four steps of 5 along x
        r.c.eyept = 1;
        character_eye_moving_path(r.g, r.c);
        ASSERT_EQ(r.c.eyesteps, 4);
        ASSERT_DOUBLE_EQ(r.c.eyexs, 5);
        const double first_end = r.c.eyexps;
        int updates = 0;
        double end = first_end, steps_left = 0;
        while (r.c.eyept == 1 && updates < 2000) {
            end = r.c.eyexps;
            steps_left = r.c.eyesteps;
            eye_follow_path(r.g, r.c);
            ++updates;
        }
        ASSERT_EQ(r.c.eyept, 0) << "seed " << seed;
        EXPECT_LE(end, first_end);
        // The last target sits a step short of the end point (or on it for a one-step path),
        // give or take 0.4 of a step.
        const double expected = steps_left <= 1 ? end : end - r.c.eyexs;
        EXPECT_NEAR(r.c.eyexp, expected, 0.4 * std::abs(r.c.eyexs) + 1e-9) << "seed " << seed;
    }
}

TEST(Gaze, APlanOverNoDistanceStopsThePath) {
    FieldRig r{"gaze", 11};
    r.c.eyex = r.c.eyexp = 4;
    r.c.eyey = r.c.eyeyp = -2;
    r.c.eyept = 1;
    character_eye_moving_path(r.g, r.c);
    EXPECT_EQ(r.c.eyept, 0);
    eye_follow_path(r.g, r.c);
    EXPECT_TRUE(std::isfinite(r.c.eyexp));
}

TEST(Gaze, EasingReachesTheTargetAtLargeFrameSteps) {
    FieldRig r{"gaze", 11};
    r.g.t = 10;
    r.c.eyexp = 25;
    r.c.pupil_scalep = 3;
    r.c.cats_eyep = 0.2;
    eye_ease(r.g, r.c);
    EXPECT_EQ(r.c.eyex, 25);
    EXPECT_EQ(r.c.pupil_scale, 3);
    EXPECT_DOUBLE_EQ(r.c.cats_eye, 0.2);
}
