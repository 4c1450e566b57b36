// The number and time formats, the screen scale and the overlay-to-world mapping, by table.
#include "core/formats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/game_rig.h"
#include "core/metrics.h"

// Dots are placed every three digits counted from the right, so 100000 gets one and none in front.
// INT64_MAX covers the widest input; a negative value reads as 0.
TEST(Formats, intdots) {
    const struct {
        std::int64_t v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1234567, "1.234.567"},
        {1000000000, "1.000.000.000"},
        {100000, "100.000"},
        {123456789012345, "123.456.789.012.345"},
        {INT64_MAX, "9.223.372.036.854.775.807"},
        {-5, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(intdots(c.v), c.text) << c.v;
}

// Labels cut digits off instead of rounding: 99999 reads 99.9K, not 100K. A zero decimal is
// dropped, so 1050 reads 1K, and past the billions the number grows: 2500B.
TEST(Formats, Cost2kmbAndKmbcostAgree) {
    const struct {
        double v;
        const char* text;
    } shown[] = {
        {999, "999"},       {1000, "1K"},      {1050, "1K"},      {2125, "2.1K"},       {99999, "99.9K"},
        {999999, "999.9K"}, {1250000, "1.2M"}, {10000000, "10M"}, {1500000000, "1.5B"}, {2500000000000, "2500B"},
    };
    for (const auto& c : shown) EXPECT_EQ(cost2kmb(c.v), c.text) << c.v;
    const struct {
        double v, charged;
    } charged[] = {
        {999, 999}, {1050, 1000}, {2125, 2100}, {15725, 15700}, {999999, 999900}, {1250000, 1200000},
    };
    // The charged price is the amount the label shows: 15725 reads 15.7K and costs 15700.
    for (const auto& c : charged) {
        EXPECT_EQ(kmbcost(c.v), c.charged) << c.v;
        // Since labels cut, a charge a hair under 2100 would read 2K; the charged amount must
        // therefore format like the original price.
        EXPECT_EQ(cost2kmb(kmbcost(c.v)), cost2kmb(c.v)) << c.v;
    }
}

// Unlike the cost labels this rounds, to one decimal: 1.96 becomes 2.
TEST(Formats, zoqformat) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.04, "0"}, {0.83, "0.8"}, {1.96, "2"}, {6, "6"}, {12.34, "12.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(zoqformat(c.v), c.text) << c.v;
}

// Fractions of a second are cut. Minutes and seconds are padded to two digits, hours are not.
TEST(Formats, TimeSmh) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "00"},       {5, "05"},         {59.9, "59"},      {60, "01:00"},       {600, "10:00"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(time_smh(c.v), c.text) << c.v;
}

// Expected scales equal width / 1536, as in 600 / 1536 = 0.390625. The last row's height would
// give 2732 / 2048 = 1.334, outside the tolerance.
TEST(Metrics, ScreenScaleByWidthOrHeight) {
    const struct {
        int w, h;
        double s;
    } cases[] = {
        {600, 1000, 0.390625}, {720, 1280, 0.46875}, {1080, 1920, 0.703125}, {640, 960, 0.41667},
        {768, 1024, 0.5},      {1536, 2048, 1},      {2048, 2732, 1.3333},
    };
    for (const auto& c : cases) EXPECT_NEAR(screen_scale(c.w, c.h), c.s, 1e-4) << c.w << "x" << c.h;
}

// Halfway through, the curve has already covered about 0.707 of its way, so it starts fast and
// settles slowly.
TEST(Metrics, SimEasesOut) {
    EXPECT_DOUBLE_EQ(sim(0), 0);
    EXPECT_NEAR(sim(1), 1, 1e-12);
    EXPECT_NEAR(sim(0.5), std::sqrt(0.5), 1e-12);
}

// A step is counted in sixtieths of a second: 1 at 60 frames per second, 2 at 30.
TEST(Metrics, FrameStepFromTheClock) {
    GameRig rig;
    rig.start();
    EXPECT_EQ(dt(rig.g()), 1);  // exactly 60 measured
    rig.hp.clock.set_target_fps(30);
    EXPECT_NEAR(dt(rig.g()), 2, 1e-3);
    rig.hp.clock.set_micros(30'000'000);  // a long pause counts as one second at most
    EXPECT_EQ(dt(rig.g()), 60);
    const double played = rig.g().totaltime;
    rig.frame();
    EXPECT_DOUBLE_EQ(rig.g().t, 60);
    // The 60 capped steps add one second of play time, although the clock jumped much further.
    EXPECT_NEAR(rig.g().totaltime - played, 1, 1e-12);
}

TEST(Metrics, OverlayToWorldFollowsTheCamera) {
    GameRig rig;
    rig.start();
    Game& g = rig.g();
    // At rest the overlay point (x, y) shows the world point (x + W/2, y + H/2).
    EXPECT_DOUBLE_EQ(guixy2x(g, 10, 20), 310);
    EXPECT_DOUBLE_EQ(guixy2y(g, 10, 20), 520);
    // Turned by 90 degrees and moved: the screen's right is the world's down.
    rig.hp.gfx.set_view(View{100, 50, 600, 1000, 90});
    // The point lies 100 right of the screen's centre (300, 500). Turning about the view's centre,
    // world (400, 550), moves that 100 onto y: (400, 650).
    EXPECT_NEAR(guixy2x(g, 400, 500), 100 + 300, 1e-9);
    EXPECT_NEAR(guixy2y(g, 400, 500), 50 + 500 + 100, 1e-9);
}

// Pointer 4 is pressed so that looking at pointer 0 alone would fail.
TEST(Metrics, AnyTapSeesEveryPointer) {
    GameRig rig;
    rig.start();
    EXPECT_EQ(any_tap(rig.g()), 0);
    rig.press(4, 10, 10);
    EXPECT_EQ(any_tap(rig.g()), 1);
}
