// The frame step rule: exactly 1 at a measured 60, otherwise the real time since the last frame in
// 60ths of a second, clamped to 0.1..60.
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

TEST(FrameStep, FollowsTheMeasuredRateAndClamps) {
    const struct {
        double fps;
        std::int64_t micros;
        double step;
    } cases[] = {
        {60, 16667, 1},                         // steady 60
        {60, 40000, 1},                         // one slow frame inside a second that measured 60 still steps 1
        {60, 1000, 1},         {30, 33333, 2},  // half the rate, twice the step
        {30, 50000, 3},                         // a slow frame inside a second that measured 30
        {59, 16949, 1.01694},  {61, 16393, 0.98358},
        {20, 600'000'000, 60},  // a ten-minute pause advances one second at most
        {1000, 1000, 0.1},      // tiny steps clamp at 0.1
        {1000, 0, 0.1},
    };
    for (const auto& c : cases) EXPECT_NEAR(frame_step(c.fps, c.micros), c.step, 1e-4) << c.fps << " " << c.micros;
}

TEST(FrameStep, FixedClockSimulatesItsRate) {
    const struct { double fps, step; } cases[] = {{60, 1}, {30, 2}, {120, 0.5}, {15, 4}};
    for (const auto& c : cases) {
        FixedClock clock(c.fps);
        clock.tick();
        // Exactly: whole microseconds (33333 at 30) must not make every threshold a frame late.
        EXPECT_EQ(frame_step(clock.measured_fps(), clock.micros_since_last()), c.step) << c.fps;
    }
    FixedClock paused(30);
    paused.set_micros(10 * 60 * 1'000'000LL);
    EXPECT_EQ(frame_step(paused.measured_fps(), paused.micros_since_last()), 60);
    FixedClock bad(0);  // a rate of 0 would divide by zero; the clock keeps 60
    EXPECT_EQ(bad.target_fps(), 60);
}
