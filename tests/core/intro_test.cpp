// The intro: its timeline at 60 and 30 frames per second (countdown, gaze keyframes, post pass,
// fade start, hand-over), skipping by pointer 0 only, the sound's gain with the fade, and what a
// frame draws (lids drawn directly, the eye through its program, the split in the overlay).
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_rig.h"
#include "core/startup/oIntro.h"
#include "core/startup/oWarning.h"

namespace {

oIntro* intro_of(GameRig& rig) {
    return rig.scene().first<oIntro>();
}

struct Timeline {
    int clock_start = -1;            // frame in which the clock first runs
    double keyframe_clock[4]{};      // clock in the frame each keyframe came
    double keyframe_target[4][2]{};  // the gaze target just then
    double post_clock = -1;          // clock when the post pass came on
    double fade_clock = -1;          // clock when the fade started
    int frames = 0;                  // frames until the hand-over
    bool presents_after = false;     // the platform presents again once the intro is gone
};

Timeline run_intro(GameRig& rig) {
    Timeline tl;
    int step = 0, post = 0;
    bool fading = false;
    while (tl.frames < 1000) {
        rig.frame();
        ++tl.frames;
        const oIntro* in = intro_of(rig);
        if (!in) break;
        if (tl.clock_start < 0 && in->t > 0) tl.clock_start = tl.frames;
        for (; step < in->eyestep; ++step) {
            tl.keyframe_clock[step] = in->t;
            tl.keyframe_target[step][0] = in->eye.eyexp;
            tl.keyframe_target[step][1] = in->eye.eyeyp;
        }
        if (!post && in->ashad) {
            post = 1;
            tl.post_clock = in->t;
            EXPECT_FALSE(rig.hp.gfx.auto_present());
        }
        if (!fading && in->black > 0) {
            fading = true;
            tl.fade_clock = in->t;
        }
    }
    tl.presents_after = rig.hp.gfx.auto_present();
    return tl;
}

}  // namespace

// Without a tap: 30 frames of countdown, the keyframes as the clock passes 0.35, 0.95, 1.35 and
// 1.75 s, the post pass from 2.6 s, the fade from 4.5 s for about a second, then the warning.
TEST(Intro, TimelineAt60And30Fps) {
    for (const double fps : {60.0, 30.0}) {
        GameRig rig(fresh_dir("intro"), fps);
        rig.start(RoomId::room_warning);
        ASSERT_NE(intro_of(rig), nullptr);
        const Timeline tl = run_intro(rig);
        const double frame = 1 / fps;
        EXPECT_EQ(tl.clock_start, 30) << fps;
        const struct {
            double clock, x, y;
        } gaze[] = {{0.35, 0, 20}, {0.95, 30, 0}, {1.35, -30, 0}, {1.75, 0, 0}};  // up, eyel, eyer, centre
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_GT(tl.keyframe_clock[i], gaze[i].clock) << fps << " keyframe " << i;
            EXPECT_LE(tl.keyframe_clock[i], gaze[i].clock + frame + 1e-9) << fps << " keyframe " << i;
            EXPECT_EQ(tl.keyframe_target[i][0], gaze[i].x) << fps << " keyframe " << i;
            EXPECT_EQ(tl.keyframe_target[i][1], gaze[i].y) << fps << " keyframe " << i;
        }
        EXPECT_NEAR(tl.post_clock, 2.6, frame + 1e-9) << fps;
        EXPECT_GT(tl.fade_clock, 4.5) << fps;
        EXPECT_LE(tl.fade_clock, 4.5 + frame + 1e-9) << fps;
        const double seconds_after_countdown = (tl.frames - 29) * frame;
        EXPECT_NEAR(seconds_after_countdown, 4.5 + 1, 2 * frame) << fps;
        EXPECT_TRUE(rig.scene().exists<oWarning>()) << fps;
        EXPECT_TRUE(tl.presents_after) << fps;
    }
}

// Only pointer 0 skips, and already during the countdown; the sound, starting during the fade,
// starts at the faded gain and falls with it. With the sound setting off nothing plays.
TEST(Intro, PointerZeroSkipsAndTheSoundFadesWithThePicture) {
    const struct {
        int pointer;
        int sound;
        bool skips;
    } rows[] = {{0, 1, true}, {1, 1, false}, {0, 0, true}};
    for (const auto& row : rows) {
        GameRig rig;
        rig.start(RoomId::room_warning);
        rig.g().sound = row.sound;
        rig.frames(5);
        rig.press(row.pointer, 300, 500);
        rig.frame();
        oIntro& in = *intro_of(rig);
        EXPECT_EQ(in.black > 0, row.skips) << row.pointer;
        rig.frames(24);  // the countdown ends: the clock and the sound start
        const SoundAsset& snd = rig.g().assets.sound("sndIntro");
        EXPECT_EQ(rig.hp.audio.is_playing(snd), row.sound == 1) << row.pointer;
        if (row.sound == 1) {
            EXPECT_NEAR(rig.hp.audio.gain(in.snd), 1 - in.black, 1e-9) << row.pointer;
            if (row.skips) {
                EXPECT_LT(rig.hp.audio.gain(in.snd), 0.7);
            }
        }
        rig.frames(40);  // a skip fades out in about a second
        EXPECT_EQ(rig.scene().exists<oWarning>(), row.skips) << row.pointer;
    }
}

// Before 0.21 s the lids are drawn directly in black, mirrored; the eye goes through shader_eye
// with the intro's fiery iris. From 2.6 s the overlay redraws the frame through the post program
// with blending off, at full colour, split by mad / 25.
TEST(Intro, LidsEyeAndSplit) {
    GameRig rig;
    rig.start(RoomId::room_warning);
    oIntro& in = *intro_of(rig);
    rig.hp.gfx.clear();
    rig.frame();
    const auto lids = rig.hp.gfx.find("sRizadozezaTopLid");
    ASSERT_EQ(lids.size(), 2u);
    EXPECT_EQ(lids[0]->tint, c_black);
    EXPECT_DOUBLE_EQ(lids[0]->xscale, -lids[1]->xscale);
    EXPECT_EQ(rig.hp.gfx.count("sRizadozezaBotLid"), 2);
    const DrawCommand* ball = rig.hp.gfx.first("sEyeball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->shader_name, "shader_eye");
    EXPECT_EQ(ball->blend, Blend::multiply);
    bool fiery = false;
    for (const auto& c : rig.hp.gfx.commands())
        if (c.op == DrawCommand::Op::set_sampler && c.sprite == "pupitex")
            fiery = c.text == "sPupilTextures" && c.frame == 7;
    EXPECT_TRUE(fiery);
    EXPECT_TRUE(rig.hp.gfx.find(DrawCommand::Op::draw_world_frame).empty());

    in.t = 3.2;  // past the lids' opening and the shake's start
    rig.frames(10);
    rig.hp.gfx.clear();
    rig.frame();
    EXPECT_EQ(rig.hp.gfx.count("sRizadozezaTopLid"), 0);
    EXPECT_EQ(rig.hp.gfx.count("sRizadozezaTopShadow"), 1);
    const auto frames = rig.hp.gfx.find(DrawCommand::Op::draw_world_frame);
    ASSERT_EQ(frames.size(), 1u);
    const DrawCommand& f = *frames[0];
    EXPECT_TRUE(f.overlay);
    EXPECT_EQ(f.shader_name, "shader_postfx");
    EXPECT_FALSE(f.alpha_blend);
    EXPECT_EQ(f.uniforms.at("sat").at(0), 1);
    EXPECT_NEAR(std::hypot(f.uniforms.at("xs").at(0), f.uniforms.at("ys").at(0)), in.mad / 25, 1e-6);
    EXPECT_GT(in.mad, 0.15);
}

// The socket plate round the eye (sIntro frame 6) stays within the screen's width all through
// the intro, also from 2 s, when it turns white while the eye is still at its largest.
TEST(Intro, SocketPlateStaysWithinTheScreen) {
    GameRig rig;
    rig.hp.gfx.keep_last_frame_only(false);
    rig.start(RoomId::room_warning);
    const Sprite& intro = rig.g().assets.sprite("sIntro");
    ASSERT_FALSE(intro.placeholder);
    const Frame& f = intro.frame(6);
    const double left = f.ox - intro.xorig, right = f.ox + f.w / intro.texel - intro.xorig;
    int seen = 0;
    for (int i = 0; i < 400 && intro_of(rig); ++i) {
        rig.hp.gfx.clear();
        rig.frame();
        for (const DrawCommand* c : rig.hp.gfx.find("sIntro")) {
            if (c->frame != 6) continue;
            ++seen;
            EXPECT_GE(c->x + left * c->xscale, 0) << "clock " << (intro_of(rig) ? intro_of(rig)->t : -1);
            EXPECT_LE(c->x + right * c->xscale, rig.g().w) << "clock " << (intro_of(rig) ? intro_of(rig)->t : -1);
        }
    }
    EXPECT_GT(seen, 200);
}
