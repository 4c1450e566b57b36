// Pixel probes of the real GPU picture through the runner: the calm background colour of the
// game scene behind skin 0's strips, the counter at the top, and the grey of the post pass as frenzy mode runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "core/game_rig.h"
#include "scenario/png.h"

TEST(ScreensPixels, CalmColourCounterAndPostPassGrey) {
    const std::string dir = fresh_dir("pixels");
    std::ofstream(dir + "/taps.txt") << "60 tap 0 300 700\n";
    const std::string cmd = std::string(FIZZARO_RUNNER) + " --headless --scene game --frames 190 --data-dir " + dir +
                            " --input " + dir + "/taps.txt --screenshot 50:" + dir +
                            "/calm.png --screenshot 178:" + dir + "/grey.png 2>" + dir + "/stderr.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const Png calm(dir + "/calm.png");
    ASSERT_TRUE(calm.px) << "no screenshot (is there an offscreen GLES context?)";
    ASSERT_EQ(calm.w, 600);
    // Skin 0's light strips away from everything drawn: shades of its calm colour #739F60.
    const struct {
        const char* what;
        int x;
    } strips[] = {{"left strip", 30}, {"second strip", 90}, {"right strip", 560}};
    for (const auto& [what, x] : strips) {
        const double k = calm.at(x, 600, 1) / double(0x9F);
        EXPECT_GT(k, 0.4) << what << " at (" << x << ", 600): bright enough";
        EXPECT_NEAR(calm.at(x, 600, 0), 0x73 * k, 6) << what << " at (" << x << ", 600): red of #739F60";
        EXPECT_NEAR(calm.at(x, 600, 2), 0x60 * k, 6) << what << " at (" << x << ", 600): blue of #739F60";
    }
    // The counter "0" stands at (W/2, H/10): something other than the background is there.
    bool counter = false;
    for (int y = 80; y < 120 && !counter; ++y)
        for (int x = 285; x < 315 && !counter; ++x) counter = std::abs(calm.at(x, y, 1) - 0x9F) > 40;
    EXPECT_TRUE(counter) << "the counter around (300, 100)";
    // Two frame steps before frenzy mode ends the picture is all but grey.
    const Png grey(dir + "/grey.png");
    ASSERT_TRUE(grey.px);
    const int r = grey.at(30, 600, 0), g = grey.at(30, 600, 1), b = grey.at(30, 600, 2);
    EXPECT_LE(std::abs(r - g), 12) << "grey at (30, 600): " << r << " " << g << " " << b;
    EXPECT_LE(std::abs(g - b), 12) << "grey at (30, 600): " << r << " " << g << " " << b;
    EXPECT_GT(r + g + b, 30) << "the world frame at (30, 600) was presented, not left black";
}

TEST(ScreensPixels, WarningFadesInFromBlack) {
    const std::string dir = fresh_dir("warning");
    // A tap in the intro's first frame fades it out; the warning takes over in frame 70.
    std::ofstream(dir + "/skip.txt") << "11 tap 0 300 500\n";
    const std::string cmd = std::string(FIZZARO_RUNNER) + " --headless --frames 150 --data-dir " + dir + " --input " +
                            dir + "/skip.txt --screenshot 71:" + dir + "/dark.png --screenshot 140:" + dir +
                            "/shown.png 2>" + dir + "/stderr.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // The brightest channel of the "WARNING" line, across the middle of the screen at 0.45 H.
    auto brightest = [](const Png& p) {
        int best = 0;
        for (int y = 430; y < 470; ++y)
            for (int x = 60; x < 540; ++x) best = std::max({best, p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2)});
        return best;
    };
    const Png dark(dir + "/dark.png"), shown(dir + "/shown.png");
    ASSERT_TRUE(dark.px && shown.px) << "no screenshot (is there an offscreen GLES context?)";
    EXPECT_LT(brightest(dark), 40) << "the WARNING line in frame 71, still under the black cover";
    EXPECT_GT(brightest(shown), 200) << "the WARNING line in frame 140, faded in";
    EXPECT_LT(shown.at(10, 10, 0) + shown.at(10, 10, 1) + shown.at(10, 10, 2), 30) << "the ground at (10, 10): black";
}
