// The score counter: drawn through shader_hueshift with the skin's shift, capped in size, and held to three
// changes a second with reduced flashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/formats.h"
#include "core/game_rig.h"

namespace {

const DrawCommand* counter_of(GameRig& rig) {
    const DrawCommand* found = nullptr;
    for (const auto& c : rig.hp.gfx.commands())
        if (c.op == DrawCommand::Op::text && c.sprite == "ZOQsharefont") found = &c;
    return found;
}

}  // namespace

// Outside frenzy mode the counter is white and shifted by its skin's row of the design's table
// (hue in turns, saturation, brightness), written out here.
TEST(Counter, CalmShiftAndWhiteTintBySkin) {
    const struct {
        int skin;
        double hue, sat, bright;
    } rows[] = {
        {0, 0.17, -0.1, -0.17}, {1, 0.08, 0.5, 0}, {2, 0.03, 0.2, 0}, {3, 0.39, 0, 0},        {4, 0.68, 0.1, 0},
        {5, 0.42, 0.2, 0},      {6, 0.65, 0.3, 0}, {7, 0.02, 0.5, 0}, {8, 0.17, -0.1, -0.17},
    };
    GameRig rig;
    rig.start();
    rig.g().rizadozeza = 1234567;
    for (const auto& row : rows) {
        rig.g().skin = row.skin;
        rig.hp.gfx.clear();
        rig.frame();
        const DrawCommand* c = counter_of(rig);
        ASSERT_NE(c, nullptr) << row.skin;
        EXPECT_EQ(c->text, "1.234.567");
        EXPECT_EQ(c->shader_name, "shader_hueshift");
        EXPECT_EQ(c->tint, c_white);
        EXPECT_NEAR(c->x, 300, 1e-9);
        EXPECT_NEAR(c->y, 100, 1e-9);
        const auto& shift = c->uniforms.at("shift");
        ASSERT_EQ(shift.size(), 3u);
        EXPECT_NEAR(shift[0], row.hue, 1e-6) << "skin " << row.skin;
        EXPECT_NEAR(shift[1], row.sat, 1e-6) << "skin " << row.skin;
        EXPECT_NEAR(shift[2], row.bright, 1e-6) << "skin " << row.skin;
        // The program is reset right after the counter.
        bool reset = false;
        for (const auto& d : rig.hp.gfx.commands())
            if (&d > c && d.op == DrawCommand::Op::set_shader && d.shader_name.empty()) reset = true;
        EXPECT_TRUE(reset) << "skin " << row.skin;
    }
}

TEST(Counter, NeverWiderThan80PercentOfTheScreen) {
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

TEST(Counter, FrenzySaturationFollowsBandw) {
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
    ASSERT_GT(bandw, 0.2);
    ASSERT_LT(bandw, 0.8);
    EXPECT_NEAR(shift[0], 0.17, 1e-6);                     // skin 0's hue turn stays
    EXPECT_NEAR(shift[1], -1 + (-0.1 + 1) * bandw, 1e-6);  // from grey towards skin 0's -0.1
    EXPECT_NEAR(shift[2], 0, 1e-6);                        // no brightness offset in frenzy mode
}

// A frenzy's fingers change the score every frame. With reduced flashing the figure then changes
// at most three times a second (fresh digits forty times a second strobe over the whole figure),
// always to a score at most a third of a second old, and a score after a still spell shows in its
// own frame; with the mode off every frame shows its own score.
TEST(Counter, ReducedFlashingChangesTheFigureAtMostThreeTimesASecond) {
    for (const bool safe : {false, true}) {
        GameRig rig;
        rig.start();
        Game& g = rig.g();
        g.flash_safe = safe;
        const std::string mode = safe ? "reduced flashing: " : "full flashing: ";
        std::vector<std::string> scores, shown;  // per frame: the score drawn unheld, and as shown
        auto frame = [&](std::int64_t score) {
            g.rizadozeza = score;
            rig.hp.gfx.clear();
            rig.frame();
            const DrawCommand* c = counter_of(rig);
            scores.push_back(intdots(g.rizadozeza));
            shown.push_back(c ? c->text : "");
        };
        for (int f = 0; f < 30; ++f) frame(500);  // still
        const std::size_t first = shown.size();
        frame(1000);
        EXPECT_EQ(shown[first], scores[first]) << mode << "a score after a still spell shows at once";
        for (int f = 1; f < 180; ++f) frame(1000 + f);
        for (std::size_t f = first; f < shown.size(); ++f) {
            if (!safe) {
                EXPECT_EQ(shown[f], scores[f]) << mode << "frame " << f;
                continue;
            }
            // The shown score is one of the last 20 frames' (a third of a second).
            bool recent = false;
            for (std::size_t k = f >= 20 ? f - 20 : 0; k <= f; ++k) recent = recent || shown[f] == scores[k];
            EXPECT_TRUE(recent) << mode << "frame " << f << " shows " << shown[f] << ", now " << scores[f];
        }
        int most = 0;  // changes of the figure in any one second
        for (std::size_t start = first; start + 60 <= shown.size(); ++start) {
            int changes = 0;
            for (std::size_t f = start + 1; f < start + 60; ++f) changes += shown[f] != shown[f - 1];
            most = std::max(most, changes);
        }
        if (safe) {
            EXPECT_LE(most, 3) << mode;
        } else {
            EXPECT_EQ(most, 59) << mode;
        }
    }
}
