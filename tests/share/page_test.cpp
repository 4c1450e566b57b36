// The share page: opened by its button with a fresh picture and a flash, growing from 70 %, its
// three buttons answering while it fades in, shows and fades out, the picture released once it
// has closed and composed again when the platform dropped it.
#include <gtest/gtest.h>

#include "frenzy/oCross.h"
#include "share_rig.h"

namespace {

// Reads the scale from the latest recorded draw of the frame sprite, or 0 if there is none. Draws
// pile up in the recording, so callers clear it before the frame they want to measure.
double polaroid_scale(ShareRig& r) {
    const DrawCommand* p = r.hp.gfx.last("sPolaroid");
    return p ? p->xscale : 0;
}

// A visible white rectangle over the picture square (the flash) in the frame just drawn.
bool flash_drawn(ShareRig& r) {
    // An alpha under 1/255 is less than one step of an 8-bit channel, so such a rectangle counts
    // as gone.
    for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::rectangle))
        if (c->tint == c_white && c->alpha >= 1 / 255.0 && c->overlay) return true;
    return false;
}

// A tap cross stands at p.
bool cross_at(ShareRig& r, Point2 p) {
    bool found = false;
    // Positions are compared exactly, so p has to be the very point that was tapped.
    r.scene().each<oCross>([&](const oCross& c) { found |= c.x == p.x && c.y == p.y && c.p == 1; });
    return found;
}

}  // namespace

TEST(SharePage, TheButtonOpensItWithANewPictureAFlashAndGrowth) {
    ShareRig r;
    r.open_share();
    oUI& ui = r.ui();
    EXPECT_EQ(ui.sharep, 1);
    EXPECT_TRUE(r.hp.gfx.surface_exists(r.pic())) << "composed as the page opens";
    EXPECT_EQ(r.hp.audio.play_count("sndPhotoShot"), 1);
    EXPECT_EQ(r.hp.desktop.analytics.sent().back().name, "Share Page");
    // At full size the picture frame spans 80 % of the screen's width.
    const double full = 0.8 * r.g().w / r.g().assets.sprite("sPolaroid").w;
    double last = 0;
    for (int i = 0; i < 32; ++i) {
        r.hp.gfx.clear();
        r.frame();
        const double sp = polaroid_scale(r);
        EXPECT_GT(sp, 0.7 * full - 1e-9);
        EXPECT_GE(sp, last);
        last = sp;
        // Frame 28 is where the flash passes from visible to gone, so neither result is demanded
        // there.
        if (i < 28 || i >= 29) {
            EXPECT_EQ(flash_drawn(r), i < 28) << "the flash fades within half a second; frame " << i;
        }
    }
    EXPECT_DOUBLE_EQ(last, full);
    // The shutter sound plays with each composing, so its count tells how many pictures were made.
    EXPECT_EQ(r.hp.audio.play_count("sndPhotoShot"), 1) << "the page shows the picture it was given";
}

TEST(SharePage, ButtonsAnswerWhileItFadesInShowsAndFadesOut) {
    enum Phase { opening, open, closing };
    for (const Phase phase : {opening, open, closing}) {
        // Button -1 closes the page, 0 retakes the picture and 1 shares it. Each pairing with a
        // phase gets its own rig, so no press affects the next case.
        for (const int button : {-1, 0, 1}) {
            ShareRig r;
            r.open_share();
            // Two frames leave the fade part way, while 30 complete it.
            r.frames(phase == opening ? 2 : 30);
            if (phase == closing) {
                r.press_button(-1);
                r.frames(3);
            }
            oUI& ui = r.ui();
            const double share = ui.share;
            if (phase != open) {
                ASSERT_GT(share, 0) << phase;
                ASSERT_LT(share, 1) << phase;
            }
            // Counted after the closing press above, so in that phase a second press on the close
            // button must report "Main Screen" once more.
            const auto screens = r.hp.desktop.analytics.sent().size();
            const SurfaceId before = r.pic();
            r.hp.gfx.clear();
            const Point2 at = r.button(button);
            r.press_button(button);
            const std::string what = "phase " + std::to_string(phase) + " button " + std::to_string(button);
            EXPECT_EQ(cross_at(r, at), button != 0) << what << ": a cross, but not for the retake";
            const auto& sent = r.hp.desktop.analytics.sent();
            if (button == -1) {
                EXPECT_EQ(ui.sharep, 0) << what;
                ASSERT_GT(sent.size(), screens) << what;
                EXPECT_EQ(sent.back().name, "Main Screen") << what;
            }
            if (button == 0) {
                // The press sets the highlight to 1 and the same frame already takes off t / 30;
                // at 60 frames a second, where t is 1, that leaves 29/30.
                EXPECT_DOUBLE_EQ(ui.share_page.shrbr, 1 - r.g().t / 30) << what << ": the highlight starts falling";
                EXPECT_GT(ui.share_page.shareflash, 0.9) << what;
                EXPECT_EQ(r.pic(), before) << what << ": the same image, composed anew";
                EXPECT_FALSE(r.into_picture().empty()) << what;
            }
            if (button == 1) {
                ASSERT_EQ(r.hp.desktop.share.shares().size(), 1u) << what;
            }
        }
    }
}

TEST(SharePage, RetakeDimsAndShrinksItsButtonThenRecovers) {
    ShareRig r;
    r.open_share();
    r.frames(30);
    r.press_button(0);
    r.hp.gfx.clear();
    r.frame();
    // Backing and icon of the retake button: frames 0 and 1 drawn at its centre.
    const Point2 at = r.button(0);
    const DrawCommand* backing = nullptr;
    const DrawCommand* icon = nullptr;
    // All three buttons are drawn from one sprite, so the centre's x picks out the retake button,
    // and the conditional chooses which of the two pointers receives the draw.
    for (const DrawCommand* c : r.hp.gfx.find("sShareButtons"))
        if (std::abs(c->x - at.x) < 1e-6) (c->frame == 0 ? backing : icon) = c;
    ASSERT_TRUE(backing && icon);
    // The highlight falls after it is drawn, so one step is added back. With t at 1, the press
    // leaves 29/30, this frame draws with that and leaves 28/30, and 28/30 + 1/30 gives the drawn
    // value.
    const double b = r.ui().share_page.shrbr + r.g().t / 30;  // as this frame drew it
    EXPECT_EQ(backing->tint, merge_colour(c_white, c_black, b));
    const double sp = polaroid_scale(r);
    // The icon shrinks by up to a fifth: at b = 29/30 it has about 0.81 of its usual size.
    EXPECT_NEAR(icon->xscale, sp / 2 * (1 - 0.2 * b), 1e-9);
    r.frames(30);
    EXPECT_EQ(r.ui().share_page.shrbr, 0);
}

TEST(SharePage, APressElsewhereOnThePageDoesNothing) {
    ShareRig r;
    r.open_share();
    r.frames(30);
    const auto sent = r.hp.desktop.analytics.sent().size();
    for (const Point2 p : {Point2{300, 400}, Point2{300, 950}, Point2{30, 500}}) {
        r.tap(p.x, p.y);
        EXPECT_FALSE(cross_at(r, p));
    }
    // The tap mustn't reach the main screen beneath, where it would start frenzy mode.
    EXPECT_EQ(r.zoq().ZOQ, 0);
    EXPECT_EQ(r.ui().sharep, 1);
    EXPECT_EQ(r.hp.desktop.analytics.sent().size(), sent);
}

TEST(SharePage, PictureReleasedOnceClosedAndMadeAgainWhenDropped) {
    for (const bool by_back : {false, true}) {
        ShareRig r;
        r.open_share();
        r.frames(30);
        if (by_back) {
            r.frames(5);  // the share button's cross has gone
            r.key(Key::Backspace);
            r.frame();
            EXPECT_EQ(r.scene().count<oCross>(), 0) << "Back closes without a cross";
        } else {
            r.press_button(-1);
        }
        EXPECT_EQ(r.ui().sharep, 0);
        int frames = 0;
        // The limit of 60 frames keeps a page that never closes from hanging the test; the check
        // on share after the loop then fails.
        while (r.ui().share > 0 && frames < 60) {
            EXPECT_TRUE(r.hp.gfx.surface_exists(r.pic())) << "held while the page still shows";
            r.frame(), ++frames;
        }
        EXPECT_EQ(r.ui().share, 0);
        EXPECT_FALSE(r.hp.gfx.surface_exists(r.pic())) << "released in the first frame the page is closed";
    }
    ShareRig r;
    r.open_share();
    r.frames(10);
    // Drops the images while the page is open, so the next frame has to notice the loss without
    // any press.
    r.hp.gfx.discard_surfaces();
    const int sounds = r.hp.audio.play_count("sndPhotoShot");
    r.frame();
    EXPECT_TRUE(r.hp.gfx.surface_exists(r.pic())) << "the page composes a lost picture";
    EXPECT_EQ(r.hp.audio.play_count("sndPhotoShot"), sounds + 1);
    // Composing and showing take separate frames, so the recording is emptied here and only the
    // second frame is searched for the picture.
    r.hp.gfx.clear();
    r.frame();
    bool shown = false;
    for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::surface)) shown |= c->surface == r.pic() && c->overlay;
    EXPECT_TRUE(shown) << "and shows it from the next frame";
}
