// Backgrounds: each skin's layer with its tints and program in calm and frenzy, standing still on
// screen while the camera shakes; the ray burst's timing; the ring's lit sign; snowflakes leaving
// with their skin; and how far the post program reaches into the overlay.
#include "frenzy/backgrounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game_rig.h"
#include "effects/oAnon.h"
#include "effects/oFronzoWeed.h"
#include "effects/oYOLO.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oSnowflake.h"

namespace {

struct Backgrounds : ::testing::Test {
    GameRig rig;
    void SetUp() override {
        rig.start();
        rig.frames(40);  // past the opening fade
    }
    void start_frenzy() {
        rig.press(0, 300, 400);
        rig.frame();
    }
    // One frame with skin `skin`; the world drawings of that frame.
    std::vector<const DrawCommand*> world_of_frame(int skin) {
        rig.g().skin = skin;
        rig.hp.gfx.clear();
        rig.frame();
        std::vector<const DrawCommand*> out;
        for (const auto& c : rig.hp.gfx.commands())
            if (c.is_draw() && !c.overlay) out.push_back(&c);
        return out;
    }
};

const DrawCommand* first_named(const std::vector<const DrawCommand*>& cmds, std::string_view name) {
    for (const DrawCommand* c : cmds)
        if (c->sprite == name) return c;
    return nullptr;
}

Colour rgb_of(const std::vector<float>& v) {
    return make_colour_rgb(int(std::lround(v.at(0) * 255)), int(std::lround(v.at(1) * 255)),
                           int(std::lround(v.at(2) * 255)));
}

enum class Tint { cc1, cc2 };

}  // namespace

// The background's main layer for every skin: its sprite, which of the frame's two tints it takes
// (each worked out here from the rules, not read back), its program, and whether it covers the
// screen opaquely with blending off. In frenzy, with the camera shaking, each layer's middle
// stays at the view centre, upright on screen.
TEST_F(Backgrounds, EachSkinDrawsItsLayerWithItsTintsCalmAndInFrenzy) {
    const struct {
        int skin;
        const char* sprite;
        Tint tint;
        const char* program;
        bool opaque;
        Colour calm;  // the skin's calm clear colour
    } rows[] = {
        {0, "sOMG", Tint::cc1, "", true, 0x739F60},
        {8, "sOMGW", Tint::cc2, "", false, 0x739F60},
        {2, "sPsyBack2", Tint::cc1, "shader_pokemongo", true, 0xFFD622},
        {3, "sRizadozezaSkin", Tint::cc1, "shader_rainbow", true, 0xFFFFFF},
        {4, "sPsyBack1", Tint::cc1, "shader_interstellar", true, 0x000080},
        {5, "sSkinBacks", Tint::cc1, "", true, 0x02C2FA},
        {7, "sPsyBack5", Tint::cc1, "", true, 0x000000},
        {7, "sBillCipherBack", Tint::cc2, "", false, 0x000000},
    };
    for (const bool frenzy : {false, true}) {
        if (frenzy) {
            start_frenzy();
            for (int i = 0; i < 300; ++i) {  // let madness shake the camera
                if (i % 60 == 0) rig.press(1, 300, 300);
                rig.frame();
            }
        }
        for (const auto& row : rows) {
            const auto cmds = world_of_frame(row.skin);
            const oZOQ& z = rig.zoq();
            const Colour clear = rig.scene().clear_colour;
            Colour cc1 = clear, cc2 = c_white;
            if (frenzy) {
                EXPECT_EQ(clear, make_colour_hsv(z.hue, 255, 255));
                cc2 = make_colour_hsv(z.hue + 64, 255, 255);
            } else {
                EXPECT_EQ(clear, row.calm) << row.skin;
                if (row.skin == 5) cc1 = c_white;
                if (row.skin == 7) cc1 = 0xFFE13E;
            }
            const DrawCommand* c = first_named(cmds, row.sprite);
            ASSERT_NE(c, nullptr) << row.sprite;
            const std::string where = std::string(row.sprite) + (frenzy ? " in frenzy" : " calm");
            EXPECT_EQ(c->tint, row.tint == Tint::cc1 ? cc1 : cc2) << where;
            EXPECT_EQ(c->shader_name, row.program) << where;
            EXPECT_EQ(c->alpha_blend, !row.opaque) << where;
            if (*row.program) {
                EXPECT_EQ(rgb_of(c->uniforms.at("c2")), cc2) << where;
            }

            const View& v = rig.hp.gfx.view();
            const Sprite& spr = rig.g().assets.sprite(row.sprite);
            const double a = c->rot * std::numbers::pi / 180, ox = (spr.w / 2.0 - spr.xorig) * c->xscale,
                         oy = (spr.h / 2.0 - spr.yorig) * c->yscale;
            EXPECT_NEAR(c->x + std::cos(a) * ox + std::sin(a) * oy, v.x + 300, 1e-6) << where;
            EXPECT_NEAR(c->y - std::sin(a) * ox + std::cos(a) * oy, v.y + 500, 1e-6) << where;
            EXPECT_NEAR(c->rot, -v.angle, 1e-9) << where;
            if (frenzy) {
                EXPECT_NE(v.angle, 0) << "the camera should be tilting";
            }
        }
    }
}

// The three pattern programs get their phase, aspect, frenzy flag and the frame they draw over.
// Every skin draws its own background routine and no other's, told apart by the art each one
// alone draws (skin 1's growing rings are circles about the world centre).
TEST_F(Backgrounds, EachSkinDrawsItsOwnRoutine) {
    const char* const own[] = {
        "sOMG", "", "sPsyBack2", "sRizadozezaSkin", "sPsyBack1", "sSkinBacks", "sStarsBack", "sBillCipherBack", "sOMG"};
    for (int skin = 0; skin <= 8; ++skin) {
        const auto cmds = world_of_frame(skin);
        for (int other = 0; other <= 8; ++other) {
            if (!*own[other]) continue;
            const bool mine = std::string_view(own[other]) == own[skin];
            EXPECT_EQ(first_named(cmds, own[other]) != nullptr, mine) << "skin " << skin << ": " << own[other];
        }
        const bool rings = std::any_of(cmds.begin(), cmds.end(), [&](const DrawCommand* c) {
            return c->op == DrawCommand::Op::circle && c->x == rig.g().w && c->y == rig.g().h;
        });
        EXPECT_EQ(rings, skin == 1) << "skin " << skin << ": rings about the world centre";
    }
}

TEST_F(Backgrounds, PatternProgramsGetPhaseAspectFlagAndFrame) {
    const struct {
        int skin;
        const char* sprite;
        int frame;
        double period;  // of n, in units of stn / 100
        bool ratio;
    } rows[] = {
        {2, "sPsyBack2", 0, 1, false},
        {3, "sRizadozezaSkin", 2, 1, true},
        {4, "sPsyBack1", 0, 3, true},
    };
    for (const int frenzy : {0, 1}) {
        if (frenzy) start_frenzy();
        for (const auto& row : rows) {
            rig.zoq().stn = 1000 * row.period + 70;  // past a few whole periods
            const DrawCommand* c = first_named(world_of_frame(row.skin), row.sprite);
            ASSERT_NE(c, nullptr) << row.sprite;
            const auto& u = c->uniforms;
            const double stn = rig.zoq().stn;
            EXPECT_NEAR(u.at("n").at(0), std::fmod(stn / 100, row.period), 1e-4) << row.sprite;
            EXPECT_EQ(u.at("zoq").at(0), frenzy) << row.sprite;
            EXPECT_EQ(u.count("ratio"), row.ratio ? 1u : 0u) << row.sprite;
            if (row.ratio) {
                EXPECT_NEAR(u.at("ratio").at(0), 1000.0 / 600, 1e-6);
            }
            const TexRect r = rig.hp.gfx.sprite_uvs(rig.g().assets.sprite(row.sprite), row.frame);
            const std::vector<float> want{float(r.left), float(r.top), float(r.right), float(r.bottom)};
            EXPECT_EQ(u.at("scrd"), want) << row.sprite;
            EXPECT_EQ(c->frame, row.frame);
        }
    }
}

// 420 BLAZE IT paints both tints red, yellow and green by n; SWAG running at the same time wins
// with its strobe (the clear colour, which it strobes too, and one of its three colours).
TEST_F(Backgrounds, BlazeAndSwagTints) {
    start_frenzy();
    rig.scene().make<oFronzoWeed>(0, 0);
    const struct {
        double n;
        Colour c;
    } rows[] = {{0, 0xFF0000}, {9.9, 0xFF0000}, {10, 0xFFFF00}, {25, 0x00FF00}, {30, 0xFF0000}};
    for (const auto& row : rows) {
        rig.zoq().n = row.n - 0.5;  // advanced by half a unit in the draw at madness 1
        world_of_frame(0);
        EXPECT_EQ(rig.zoq().cc1, row.c) << row.n;
        EXPECT_EQ(rig.zoq().cc2, row.c) << row.n;
    }
    rig.scene().make<oYOLO>(0, 0);
    for (int i = 0; i < 12; ++i) {
        world_of_frame(0);
        const Colour cc1 = rig.zoq().cc1, cc2 = rig.zoq().cc2;
        EXPECT_EQ(cc1, rig.scene().clear_colour);
        EXPECT_TRUE(cc2 == 0xFFDC60 || cc2 == 0xFFFFFF || cc2 == 0x000000) << std::hex << cc2;
    }
}

// While ANONYMOUS runs, its code screen is all there is behind the game: no skin background and
// no ray burst, however high the multiplier.
TEST_F(Backgrounds, CodeScreenReplacesBackgroundAndBurst) {
    start_frenzy();
    ZOQ_mult(rig.g(), "X", 100, 10);
    rig.frame();
    ASSERT_FALSE(rig.hp.gfx.find(DrawCommand::Op::triangles).empty());
    rig.scene().make<oAnon>(0, 0);
    const auto cmds = world_of_frame(0);
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]->sprite, "sCode");
    EXPECT_EQ(cmds[0]->tint, c_white);
    EXPECT_EQ(cmds[1]->sprite, "sCodeTile");
    EXPECT_EQ(cmds[1]->op, DrawCommand::Op::sprite_tiled);
    EXPECT_EQ(cmds[1]->tint, rig.scene().clear_colour);
    EXPECT_EQ(first_named(cmds, "sOMG"), nullptr);
    EXPECT_TRUE(rig.hp.gfx.find(DrawCommand::Op::triangles).empty());
}

// 3 seconds on, 10 off, at 60 and 30 frames per second; a rest broken by the multiplier falling
// to 5 starts over from 10 seconds, a burst broken so resumes with the time it had left. (Sums of
// frame steps may land a frame or two late.)
TEST(RayBurst, ThreeSecondsOnTenOffAndBrokenRestsStartOver) {
    for (const double fps : {60.0, 30.0}) {
        const double t = 60 / fps;
        double on = 3, off = 10, clock = 0;
        std::vector<std::pair<double, bool>> changes;  // seconds, shows
        bool was = false;
        auto run = [&](double seconds, double mult) {
            for (int i = 0; i < int(std::lround(seconds * fps)); ++i) {
                clock += 1 / fps;
                const bool shows = ray_burst_step(on, off, mult, t);
                if (shows != was) changes.emplace_back(clock, shows);
                was = shows;
            }
        };
        run(14, 6);   // on at once for 3 s, off for 10, on again
        run(1, 3);    // mid-burst: the burst pauses
        run(2.5, 6);  // ... and resumes for the 2 s it had left, then rests
        run(4, 6);
        run(1, 5);   // a broken rest
        run(11, 6);  // starts over: 10 more seconds off
        const std::vector<std::pair<double, bool>> want{
            {1 / fps, true},
            {3, false},
            {13, true},
            {14 + 1 / fps, false},
            {15 + 1 / fps, true},
            {17, false},
            {22.5 + 10 + 1 / fps, true},
        };
        ASSERT_EQ(changes.size(), want.size()) << fps;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(changes[i].first, want[i].first, 2.5 / fps) << fps << " fps, change " << i;
            EXPECT_EQ(changes[i].second, want[i].second) << fps << " fps, change " << i;
        }
    }
}

// Left alone above a multiplier of 5, the burst keeps its rhythm cycle after cycle: 3 s on, 10 off.
TEST(RayBurst, KeepsThreeOnTenOffThroughEveryCycle) {
    for (const double fps : {60.0, 30.0}) {
        double on = 3, off = 10;
        std::vector<double> changes;  // seconds at which the burst turned on or off
        bool was = false;
        for (int i = 1; i <= int(std::lround(45 * fps)); ++i) {
            const bool shows = ray_burst_step(on, off, 6, 60 / fps);
            if (shows != was) changes.push_back(i / fps);
            was = shows;
        }
        const std::vector<double> want{0, 3, 13, 16, 26, 29, 39, 42};
        ASSERT_EQ(changes.size(), want.size()) << fps;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(changes[k], want[k], (k + 2) / fps)
                << fps << " fps, change " << k;  // a frame late a phase at most
            if (k > 0) {
                EXPECT_NEAR(changes[k] - changes[k - 1], k % 2 ? 3 : 10, 2.5 / fps) << fps << " fps, phase " << k;
            }
        }
    }
}

// Above a multiplier of 5 the world gets 20 white rays at 0.6 around its centre, reaching H,
// the first one starting at the direction -(hue/8 + camera angle); at 5 none.
TEST_F(Backgrounds, RayBurstDrawsTwentyRaysAboveAMultiplierOfFive) {
    start_frenzy();
    ZOQ_mult(rig.g(), "X", 100, 5);
    rig.frame();
    auto rays = [&] {
        rig.hp.gfx.clear();
        rig.frame();
        return rig.hp.gfx.find(DrawCommand::Op::triangles);
    };
    EXPECT_TRUE(rays().empty());
    ZOQ_mult(rig.g(), "Y", 100, 2);
    rig.frame();  // mult is recomputed in the update after the entry joins
    const auto found = rays();
    ASSERT_EQ(found.size(), 1u);
    const DrawCommand& c = *found[0];
    EXPECT_FALSE(c.overlay);
    EXPECT_EQ(c.tint, c_white);
    EXPECT_NEAR(c.alpha, 0.6, 1e-9);
    ASSERT_EQ(c.points.size(), 60u);
    const double angle = rig.zoq().hue / 8 + rig.hp.gfx.view().angle;
    for (std::size_t i = 0; i < 60; i += 3) {
        EXPECT_NEAR(c.points[i].x, 600, 1e-9);
        EXPECT_NEAR(c.points[i].y, 1000, 1e-9);
        EXPECT_NEAR(std::hypot(c.points[i + 1].x - 600, c.points[i + 1].y - 1000), 1000, 1e-6);
    }
    const double a0 = -angle * std::numbers::pi / 180;
    EXPECT_NEAR(c.points[1].x, 600 + 1000 * std::cos(a0), 1e-6);
    EXPECT_NEAR(c.points[1].y, 1000 - 1000 * std::sin(a0), 1e-6);
}

// Skin 7's light steps round the ring one sign every 5 units of n, clockwise; the sign it left
// fades out, also where the light wraps from sign 1 to sign 0.
TEST_F(Backgrounds, RingLightStepsAndTheLastSignFades) {
    const struct {
        double n;
        int lit, prev;
        double fade;  // how far the previous sign is still lit
    } rows[] = {
        {0, 0, 1, 1},       // h = 0: sign 0 lit, sign 1 just left
        {2.5, 0, 1, 0.5},   // h = 0.5
        {5, 9, 0, 1},       // h = 1: clockwise to sign 9
        {47.5, 1, 2, 0.5},  // h = 9.5
    };
    for (const auto& row : rows) {
        rig.zoq().n = row.n - rig.g().t * rig.scene().one<oCamera>().madness / 2;  // advanced once in the draw
        const auto cmds = world_of_frame(7);
        std::vector<const DrawCommand*> signs;
        for (const DrawCommand* c : cmds)
            if (c->sprite == "sBCsings") signs.push_back(c);
        ASSERT_EQ(signs.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const double k = i == row.lit ? 1 : i == row.prev ? row.fade : 0;
            EXPECT_EQ(signs[std::size_t(i)]->tint, merge_colour(c_white, c_black, k)) << "n " << row.n << " sign " << i;
        }
    }
}

// Snowflakes fall only with skin 5 and every one leaves in the frame after the skin changes.
TEST_F(Backgrounds, SnowflakesLeaveWhenTheSkinChanges) {
    rig.g().skin = 5;
    for (int i = 0; i < 200 && rig.scene().count<oSnowflake>() < 3; ++i) rig.frame();
    ASSERT_GE(rig.scene().count<oSnowflake>(), 3);
    const auto& flake = *rig.scene().first<oSnowflake>();
    const double y = flake.y;
    rig.frame();
    EXPECT_NEAR(flake.y, y + 1000 / 120.0, 1e-9);  // calm: H/120 a frame step at madness 1
    rig.g().skin = 0;
    rig.frame();
    EXPECT_EQ(rig.scene().count<oSnowflake>(), 0);
    rig.frames(100);
    EXPECT_EQ(rig.scene().count<oSnowflake>(), 0);
}

// While the post pass runs as the colour comes back after frenzy mode, the buttons are drawn
// through the post program like the world; the counter, drawn after them with its own program,
// and the black cover at the end are not.
TEST_F(Backgrounds, PostProgramReachesTheButtonsButNotTheCounter) {
    start_frenzy();
    rig.zoq().timer = 1;
    rig.frame();  // frenzy mode ends; the colour needs about 30 steps to come back
    rig.hp.gfx.clear();
    rig.frame();
    ASSERT_EQ(rig.zoq().ZOQ, 0);
    ASSERT_EQ(rig.zoq().ashad, 1);
    const DrawCommand* button = rig.hp.gfx.first("sIcon");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->shader_name, "shader_postfx");
    const DrawCommand* counter = nullptr;
    for (const auto& c : rig.hp.gfx.commands())
        if (c.op == DrawCommand::Op::text && c.sprite == "ZOQsharefont") counter = &c;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->shader_name, "shader_hueshift");
    // Once the colour is back the pass stops and the buttons are drawn plainly.
    rig.frames(40);
    ASSERT_EQ(rig.zoq().ashad, 0);
    rig.hp.gfx.clear();
    rig.frame();
    EXPECT_EQ(rig.hp.gfx.first("sIcon")->shader_name, "");
    EXPECT_TRUE(rig.hp.gfx.find(DrawCommand::Op::draw_world_frame).empty());
}
