// Shared set-up of the GLES render tests: one headless window (SDL offscreen + EGL) per process,
// a fresh renderer over the test atlas per test, and pixel probes of the finished frame.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "gfx/test_atlas.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/sdl/window.h"
#include "support/offscreen.h"

// One labelled pixel probe of the finished frame: what it shows, where, and the colour wanted.
struct Probe {
    const char* what;
    int x, y;
    int r, g, b;
};

class GlesTest : public ::testing::Test {
  public:
    static constexpr int W = 120, H = 160;

    static std::string& why() {
        static std::string text;
        return text;
    }
    static Window* window() { return offscreen_window(W, H, &why()); }

  protected:
    void SetUp() override {
        if (!window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << why();
        dir = test_atlas::make(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                               FIZZARO_SOURCE_DIR "/src/shaders");
        ASSERT_TRUE(assets.load(dir));
        gfx = std::make_unique<GlesRenderer>(assets, W, H, dir + "/shaders", window());
        ASSERT_TRUE(gfx->page_errors().empty());
        r = gfx.get();
    }
    // Finishes the frame and reads it back.
    void finish() {
        r->end_frame();
        ASSERT_TRUE(frame.read(*r));
        ASSERT_EQ(frame.w, W);
        ASSERT_EQ(frame.h, H);
    }
    Rgba px(int x, int y) const { return frame.rgba_at(x, y); }
    // Every probe of the table, each failure naming its probe.
    void expect_probes(std::initializer_list<Probe> probes, int tol = 2) const;

    std::string dir;
    Assets assets;
    std::unique_ptr<GlesRenderer> gfx;
    Renderer* r = nullptr;  // through the interface, where the default arguments live
    Picture frame;
};

// Colours match within a rounding step or two of 8-bit blending.
inline ::testing::AssertionResult near_rgb(const Rgba& got, int r, int g, int b, int tol = 2) {
    if (std::abs(got[0] - r) <= tol && std::abs(got[1] - g) <= tol && std::abs(got[2] - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), want (" << r
                                         << ", " << g << ", " << b << ")";
}

inline void GlesTest::expect_probes(std::initializer_list<Probe> probes, int tol) const {
    for (const Probe& p : probes)
        EXPECT_TRUE(near_rgb(px(p.x, p.y), p.r, p.g, p.b, tol)) << p.what << ", at (" << p.x << ", " << p.y << ")";
}
