// The score counter: drawn through shader_hueshift with the skin's shift, capped in size.
#include <gtest/gtest.h>

#include "core/game_rig.h"
#include "economy/skin_table.h"

namespace {

const DrawCommand* counter_of(GameRig& rig) {
    const DrawCommand* found = nullptr;
    for (const auto& c : rig.hp.gfx.commands())
        if (c.op == DrawCommand::Op::text && c.sprite == "ZOQsharefont") found = &c;
    return found;
}

}  // namespace

TEST(Counter, calm_shift_and_white_tint_by_skin) {
    for (int skin : {0, 3, 8}) {
        GameRig rig;
        rig.start();
        rig.zoq().skin = skin;
        rig.g().rizadozeza = 1234567;
        rig.hp.gfx.clear();
        rig.frame();
        const DrawCommand* c = counter_of(rig);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text, "1.234.567");
        EXPECT_EQ(c->shader_name, "shader_hueshift");
        EXPECT_EQ(c->tint, c_white);
        EXPECT_NEAR(c->x, 300, 1e-9);
        EXPECT_NEAR(c->y, 100, 1e-9);
        const auto& shift = c->uniforms.at("shift");
        ASSERT_EQ(shift.size(), 3u);
        const TxtHue& th = kSkinRows[static_cast<std::size_t>(skin)].txthue;
        EXPECT_NEAR(shift[0], th.hue, 1e-6) << skin;
        EXPECT_NEAR(shift[1], th.sat, 1e-6) << skin;
        EXPECT_NEAR(shift[2], th.bright, 1e-6) << skin;
        // The program is reset right after the counter.
        bool reset = false;
        for (const auto& d : rig.hp.gfx.commands())
            if (&d > c && d.op == DrawCommand::Op::set_shader && d.shader_name.empty()) reset = true;
        EXPECT_TRUE(reset);
    }
}

TEST(Counter, never_wider_than_80_percent_of_the_screen) {
    GameRig rig;
    rig.start();
    Game& g = rig.g();
    for (std::int64_t v : {std::int64_t{7}, std::int64_t{9007199254740992}}) {
        g.rizadozeza = v;
        rig.hp.gfx.clear();
        rig.frame();
        const DrawCommand* c = counter_of(rig);
        ASSERT_NE(c, nullptr);
        const double width = rig.hp.gfx.text_width(*g.ZOQsharefont, c->text);
        EXPECT_LE(c->xscale, 3 * g.s + 1e-12);
        EXPECT_LE(width * c->xscale, 0.8 * g.w + 1e-6) << v;
    }
}

TEST(Counter, frenzy_saturation_follows_bandw) {
    GameRig rig;
    rig.start();
    rig.press(0, 300, 300);
    rig.frame();
    rig.zoq().timer = 40;
    rig.frame();
    rig.hp.gfx.clear();
    rig.frame();
    const DrawCommand* c = counter_of(rig);
    ASSERT_NE(c, nullptr);
    const auto& shift = c->uniforms.at("shift");
    const double bandw = rig.zoq().bandw;
    EXPECT_NEAR(shift[1], -1 + (kSkinRows[0].txthue.sat + 1) * bandw, 1e-6);
    EXPECT_NEAR(shift[2], 0, 1e-6);  // no brightness offset in frenzy mode
}
