// The page's backing-store scale against simulated GPUs: a frame's work is the CPU's part plus the
// filling of the backing store, which takes its share of the pixels of the full-density store, and a
// frame shows at the display's next refresh (60 Hz), as a page's animation frames do.
#include "platform/gfx/backing_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kRefreshMs = 1000.0 / 60;

struct Gpu {
    double cpu_ms;   // the frame's work that does not depend on the pixels
    double fill_ms;  // filling the full-density backing store
    double interval(double scale) const {
        const double work = cpu_ms + fill_ms * scale * scale;
        return std::ceil(work / kRefreshMs - 1e-9) * kRefreshMs;
    }
};

struct Outcome {
    double lowest = 1;
    int changes = 0;
    int windows_below_full = 0;
};

// `windows` windows of frames on the GPU that `gpu_at(window)` gives.
Outcome play(BackingScale& bs, int windows, const std::function<Gpu(int)>& gpu_at) {
    Outcome r;
    for (int w = 0; w < windows; ++w) {
        const Gpu gpu = gpu_at(w);
        for (int f = 0; f < BackingScale::kWindow; ++f) {
            if (bs.frame(gpu.interval(bs.scale()))) ++r.changes;
            r.lowest = std::min(r.lowest, bs.scale());
        }
        if (bs.scale() < 1) ++r.windows_below_full;
    }
    return r;
}

}  // namespace

TEST(BackingScale, SettlesWhereTheFramesFitNeverBelowTheFloor) {
    const struct {
        const char* name;
        Gpu gpu;
        double floor;
        double settles_at;  // the scale after a minute, within one step
        bool fits;          // the frames then fit the refresh
    } cases[] = {
        {"a GPU that keeps up", {4, 10}, 0.5, 1, true},
        {"twice too slow at full density", {2, 30}, 0.5, 0.64, true},
        {"too slow at any size above the floor", {2, 300}, 0.5, 0.5, false},
        {"a floor that is the full size (ratio 1)", {2, 30}, 1, 1, false},
        {"bound by its CPU: fewer pixels would not help", {28, 3}, 0.5, 1, false},
    };
    for (const auto& c : cases) {
        BackingScale bs;
        bs.set_floor(c.floor);
        const Outcome r = play(bs, 120, [&](int) { return c.gpu; });
        EXPECT_GE(r.lowest, c.floor - 1e-9) << c.name;
        EXPECT_NEAR(bs.scale(), c.settles_at, 0.21) << c.name << ": " << bs.scale();
        EXPECT_EQ(c.gpu.interval(bs.scale()) <= kRefreshMs + 1e-6, c.fits) << c.name << ": " << bs.scale();
        // Settled: it does not keep trying steps that fail, three tries a minute at most.
        const int later = play(bs, 120, [&](int) { return c.gpu; }).changes;
        EXPECT_LE(later, 6) << c.name << ": changes in the second minute";
    }
}

TEST(BackingScale, ComesBackToFullSharpnessWhenTheGpuKeepsUpAgain) {
    BackingScale bs;
    bs.set_floor(0.4);
    // A minute of a heavy scene, then a light one (a frenzy that ended).
    play(bs, 120, [](int) { return Gpu{2, 45}; });
    ASSERT_LT(bs.scale(), 0.7);
    const Outcome r = play(bs, 120, [](int) { return Gpu{2, 8}; });
    EXPECT_DOUBLE_EQ(bs.scale(), 1);
    EXPECT_LE(r.windows_below_full, 60) << "full sharpness within half a minute";
}

TEST(BackingScale, ShortCpuHitchesAndPausesAreNotASlowGpu) {
    BackingScale bs;
    bs.set_floor(0.5);
    // A fast GPU whose frames now and then wait for art to upload, and a page hidden for seconds.
    int frame = 0;
    for (int i = 0; i < 3000; ++i, ++frame) {
        double ms = kRefreshMs;
        if (frame % 7 == 0) ms = 80;      // one frame in seven is a long one: under the median
        if (frame % 500 == 0) ms = 4000;  // the page came back after a pause
        bs.frame(ms);
        ASSERT_DOUBLE_EQ(bs.scale(), 1) << "frame " << frame;
    }
}

TEST(BackingScale, RaisingTheFloorRaisesTheScale) {
    BackingScale bs;
    bs.set_floor(0.3);
    play(bs, 60, [](int) { return Gpu{2, 300}; });
    ASSERT_NEAR(bs.scale(), 0.3, 1e-9);
    bs.set_floor(0.6);  // the window shrank: the game's own size is a larger share of it now
    EXPECT_NEAR(bs.scale(), 0.6, 1e-9);
}
