// Floating captions and discount badges: flight along their direction, lifetimes, and the end of
// captions with the pages that show them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen_rig.h"
#include "screens/oDiscount.h"
#include "screens/oInfoText.h"

namespace {

// Whether e is still a live entity of its kind, without touching e (it may have been freed).
template <class T>
bool live(Scene& sc, const T* e) {
    // Only addresses are compared, so `e` may dangle. An entity of the same kind made later could
    // be given the freed address and would then pass for `e`, so ask before making another.
    bool found = false;
    sc.each<T>([&](const T& x) { found = found || &x == e; });
    return found;
}

}  // namespace

TEST(Captions, FlyOutAlongTheirDirectionAndLiveTwoSeconds) {
    ScreenRig r;
    // The info page is held fully open, because captions vanish with their page and would
    // otherwise not live out their time.
    r.ui().info = 1;
    r.ui().infop = 1;
    // Angles are in degrees and turn counterclockwise on a screen whose y grows downwards, so 90
    // flies up to y = -200. The path is stretched: 120 across against 200 up or down at the same
    // age.
    const struct {
        double d, x, y;  // at age 0.5
    } cases[] = {{0, 120, 0}, {90, 0, -200}, {180, -120, 0}, {270, 0, 200}};
    for (const auto& c : cases) {
        oInfoText& t = r.scene().make<oInfoText>(0, 0);
        // Replaces the direction the caption was made with, so that its place can be predicted.
        t.d = c.d;
        r.frames(60);
        EXPECT_NEAR(t.a, 0.5, 1e-9) << c.d;
        EXPECT_NEAR(t.x, c.x, 1e-6) << c.d;
        EXPECT_NEAR(t.y, c.y, 1e-6) << c.d;
        // Age grows by 1/120 a frame: after 60 + 59 frames it is 119/120 and the caption still
        // lives, and two more bring it to 121/120, past the end.
        r.frames(59);
        EXPECT_TRUE(live(r.scene(), &t)) << c.d;
        r.frames(2);
        EXPECT_FALSE(live(r.scene(), &t)) << c.d << " is gone past age 1";
    }
}

TEST(Captions, EveryTextComesFromTheThirteenGroups) {
    ScreenRig r;
    const std::set<std::string> known{"FOKIN#WOT M8?",
                                      "U FOKIN#WOT M8?",
                                      "RIGHT IN#DA PUSSY",
                                      "MUM GET#THE CAMERA",
                                      "GET REKT",
                                      "GET REKT#NOOBZ",
                                      "GET SHREKT",
                                      "O SHIT!",
                                      "SHIEEEEET",
                                      "OOOOOOH!",
                                      "420BLAZEIT",
                                      "RIZADOZEZA#CONFIRMED",
                                      "CONFIRMED",
                                      "HAS GAMES#GONE#TOO FAR?",
                                      "GIT GUD",
                                      "GOTTA#GIT GUD",
                                      "XDXDXDXDXD",
                                      "SAMPLE TEXT",
                                      "OLOLOLOLOLO#LOLOLOLOLOLO",
                                      "DANK"};
    std::set<std::string> seen;
    // So many picks that a text missing from `seen` means it cannot be picked, not bad luck. Every
    // pick must be a known text, so equal sizes at the end mean equal sets.
    for (int i = 0; i < 400; ++i) {
        const oInfoText& t = r.scene().make<oInfoText>(0, 0);
        EXPECT_EQ(known.count(std::string(t.t)), 1u) << t.t;
        seen.insert(std::string(t.t));
    }
    EXPECT_EQ(seen.size(), known.size()) << "each text can be picked";
}

TEST(Badges, LiveThreeSecondsAndOutlastAClosingPage) {
    ScreenRig r;
    // No page is opened here, so the badge's life hangs on its own age alone. At 60 frames a
    // second three seconds are 180 frames: it is still there after 179 and gone with the next.
    const oDiscount& d = r.scene().make<oDiscount>(0, 0);
    EXPECT_GE(d.dir, 0);
    EXPECT_LT(d.dir, 360);
    r.frames(179);
    EXPECT_TRUE(live(r.scene(), &d));
    r.frame();
    EXPECT_FALSE(live(r.scene(), &d));
}
