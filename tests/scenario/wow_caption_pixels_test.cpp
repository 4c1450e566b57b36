// The wow picture and its own "WOW EFFECT X2" caption on the real GPU: the caption reads over the
// picture, while the white flash and the wait cover still lie over both. The caption's pixels are
// found by playing the same frames twice with only the caption's hue changed: where the two frames
// differ is what shows of the caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/game_rig.h"
#include "core/startup/app.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "services/oShadow.h"
#include "support/offscreen.h"

namespace {

struct Layer {
    double flash = 0;  // oCamera2's flash as the frame begins
    int wait = 0;      // the wait cover up
};

struct Shown {
    Picture frame;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the caption's box on the screen
    double wn = 0;                       // the wow counter in the frame
};

// Plays a frenzy with the wow sequence to a moment its caption stands over the picture, then one
// frame with the caption at full saturation and hue `hue`.
Shown play(double hue, Layer layer) {
    HeadlessPlatform hp{fresh_dir("wow-px"), FIZZARO_TEST_ASSET_DIR};
    GlesRenderer gles{hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", offscreen_window(600, 1000)};
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app{pf, 7, RoomId::room_init, RoomId::room_game};
    for (int i = 0; i < 50; ++i) app.frame();  // past the warm-up and the opening fade
    Scene& sc = app.scene();
    auto frenzy_frame = [&] {
        sc.one<oZOQ>().ZOQ = 1;
        sc.one<oZOQ>().timer = 120;
        app.frame();
    };
    frenzy_frame();
    EXPECT_TRUE(sc.one<oCamera>().start_wow(app.game()));
    oMultiplier* wow = nullptr;
    for (int i = 0; i < 200 && !wow; ++i) {
        frenzy_frame();
        for (oMultiplier* f : sc.one<oUpdates>().mult)
            if (f->text == "WOW EFFECT") wow = f;
    }
    Shown out;
    if (!wow) {
        ADD_FAILURE() << "no WOW EFFECT caption";
        return out;
    }
    for (int i = 0; i < 3; ++i) frenzy_frame();  // on its way along the path
    // The frame's update moves hue by 4 and the phase by 1/4: full saturation as it is drawn.
    wow->hue = hue - 4;
    wow->s = std::numbers::pi / 2 / 4.3 - 0.25;
    sc.one<oCamera2>().flash = layer.flash;
    sc.one<oShadow>().wait = layer.wait;
    frenzy_frame();
    EXPECT_TRUE(out.frame.read(gles));
    Game& g = app.game();
    const auto& mult = sc.one<oUpdates>().mult;
    const auto i = std::find(mult.begin(), mult.end(), wow) - mult.begin();
    const double cx = g.w / 2.0 + wow->x / 2, cy = g.h * (1 - static_cast<double>(i + 1) / 10) + wow->y / 2;
    const double size = g.s * (2 + 0.25 * std::cos(wow->s));
    const double hw = gles.text_width(*g.ZOQfont, "WOW EFFECT X2") * size / 2 + 16;
    const double hh = gles.text_height(*g.ZOQfont, "WOW EFFECT X2") * size / 2 + 16;
    out.x0 = std::max(0, int(cx - hw)), out.x1 = std::min(g.w, int(cx + hw));
    out.y0 = std::max(0, int(cy - hh)), out.y1 = std::min(g.h, int(cy + hh));
    out.wn = sc.one<oCamera>().wn;
    return out;
}

}  // namespace

TEST(WowPixels, TheCaptionReadsOverThePictureUnderTheFlashAndTheCover) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    const struct {
        const char* what;
        Layer layer;
        double least_shown;  // the share of the caption box's pixels that must differ between the hues
        int most_diff;       // the largest channel difference a caption pixel may show
    } cases[] = {
        // Under the picture only its ends beside the picture's edges showed (6 %).
        {"over the picture", {}, 0.2, 255},
        {"under the white flash", {3, 0}, 0, 0},
        // Dimmed to a fifth, yet there.
        {"under the wait cover", {0, 1}, 0.1, 255 / 5 + 8},
    };
    for (const auto& c : cases) {
        const Shown red = play(0, c.layer), cyan = play(128, c.layer);
        ASSERT_FALSE(red.frame.rgba.empty()) << c.what;
        ASSERT_FALSE(cyan.frame.rgba.empty()) << c.what;
        // Fully risen and still up: the picture covers the bottom of the screen, caption and all.
        EXPECT_GT(red.wn, 25) << c.what;
        EXPECT_LE(red.wn, 85) << c.what;
        EXPECT_GT(red.y0, 600) << c.what << ": the caption stands over the picture's lower half";
        int shown = 0, most = 0;
        for (int y = red.y0; y < red.y1; ++y)
            for (int x = red.x0; x < red.x1; ++x) {
                const Rgb a = red.frame.at(x, y), b = cyan.frame.at(x, y);
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                shown += d > 24;
                most = std::max(most, d);
            }
        const int area = (red.x1 - red.x0) * (red.y1 - red.y0);
        EXPECT_GE(shown, c.least_shown * area)
            << c.what << ": " << shown << " of " << area << " pixels show the caption";
        EXPECT_LE(most, c.most_diff) << c.what;
    }
}
