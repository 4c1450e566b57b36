// The skin previews: frozen while off to the left, alive once placed (blinks, gaze, faces with
// calm between them), and their drawing: only on request, black back plate, shared images
// refilled on every draw and reported to the main character, teeth only with an open mouth, no
// accessory of their own.
#include <gtest/gtest.h>

#include "character/character_draw.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/oRizadozeza.h"
#include "core/game_rig.h"
#include "screens/oUI.h"

namespace {

struct Previews : ::testing::Test {
    GameRig rig;
    void SetUp() override {
        rig.start();
        rig.frames(40);
    }
    oChrSkin& preview(int i) { return *rig.scene().one<oUI>().skins_page.skinc[static_cast<std::size_t>(i)]; }
    oRizadozeza& rz() { return rig.scene().one<oRizadozeza>(); }
    // Runs preview i's drawing as the skins page does and returns the commands it made.
    std::vector<DrawCommand> draw(int i, double x, double y) {
        oChrSkin& p = preview(i);
        p.x = x;
        p.y = y;
        rig.hp.gfx.clear();
        p.draw_mode = 1;
        p.overlay(rig.g());
        p.draw_mode = 0;
        return rig.hp.gfx.commands();
    }
    static int count(const std::vector<DrawCommand>& cs, const std::string& sprite) {
        int n = 0;
        for (const auto& c : cs) n += c.op == DrawCommand::Op::sprite && c.sprite == sprite;
        return n;
    }
    int fills(const std::vector<DrawCommand>& cs) {
        int n = 0;
        for (const auto& c : cs)
            n += c.op == DrawCommand::Op::set_target && (c.surface == rz().surf || c.surface == rz().surflux);
        return n;
    }
};

}  // namespace

TEST_F(Previews, FrozenWhileOffToTheLeftAndAPhraseWaits) {
    oChrSkin& p = preview(3);
    ASSERT_LT(p.x, 0);
    p.phrase = "-KAKA-";
    p.blinkl = 1e9;  // would blink at once if it ran
    const double blinkun = p.blinkun, mn = p.mn;
    rig.frames(600);
    EXPECT_EQ(p.phrase, "-KAKA-");
    EXPECT_EQ(p.mn, mn);
    EXPECT_EQ(p.blinkun, blinkun);
    EXPECT_EQ(p.emotion, 0);
    p.x = 0;  // its row slid in
    rig.frames(60);
    EXPECT_TRUE(p.phrase.empty()) << "mouthed and finished once animated";
}

TEST_F(Previews, OncePlacedTheyBlinkLookAroundAndPullFacesWithCalmBetween) {
    for (int i = 0; i < 8; ++i) preview(i).x = 100;
    const int kFrames = 60 * 120;
    std::array<int, 8> blinks{}, moves{}, faces{};
    std::array<double, 8> calm_since;
    calm_since.fill(-1e9);  // the first face may come at once
    std::array<int, 8> last{};
    for (int f = 0; f < kFrames; ++f) {
        for (int i = 0; i < 8; ++i) last[static_cast<std::size_t>(i)] = preview(i).emotion;
        rig.frame();
        for (int i = 0; i < 8; ++i) {
            const oChrSkin& p = preview(i);
            const auto k = static_cast<std::size_t>(i);
            blinks[k] += p.blink == 1 && p.blinkun < 1;
            moves[k] += p.eyex != 0;
            if (p.emotion > 0 && last[k] == 0) {
                ++faces[k];
                EXPECT_LE(p.emotion, 6);
                EXPECT_GE(p.emotime, 2);
                EXPECT_LE(p.emotime, 4);
                EXPECT_GE(f - calm_since[k], 2 * 60 - 1) << "at least two seconds of calm between faces";
            }
            if (p.emotion == 0 && last[k] != 0) calm_since[k] = f;
        }
    }
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_GT(blinks[k], 0) << k;
        EXPECT_GT(moves[k], 0) << k;
        EXPECT_GT(faces[k], 3) << k;
        EXPECT_LT(faces[k], 40) << k;
    }
    EXPECT_EQ(preview(0).color, 0x739F60u) << "preview 0 never follows the rainbow colour";
}

TEST_F(Previews, DrawnOnlyOnRequestWithABlackPlateAndNoAccessory) {
    oChrSkin& p = preview(1);  // wears an accessory
    ASSERT_GT(p.stuff, -1);
    p.x = 120.5, p.y = 300;
    rig.hp.gfx.clear();
    p.overlay(rig.g());
    EXPECT_TRUE(rig.hp.gfx.commands().empty()) << "draw flag 0 draws nothing";

    const auto cs = draw(1, 120.5, 300);
    const auto backs = rig.hp.gfx.find("sCharacterBack");
    ASSERT_EQ(backs.size(), 1u);
    EXPECT_EQ(backs[0]->tint, 0x000000u);
    EXPECT_EQ(backs[0]->x, 120.5);
    const auto shadows = rig.hp.gfx.find("sRizadozezaTopShadow");
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0]->x, 120.5) << "x not rounded";
    EXPECT_EQ(count(cs, "sRizadozezaStuff"), 0);
}

TEST_F(Previews, ImagesRefilledEveryDrawAndTheMainCharacterTold) {
    oChrSkin& p = preview(0);
    oCharacter& main = rig.scene().one<oCharacter>();
    p.mf = 0;
    p.blinkun = 9.6, p.blinkbn = 10;
    EXPECT_EQ(fills(draw(0, 100, 300)), 2);
    const auto again = draw(0, 100, 300);
    EXPECT_EQ(fills(again), 2) << "no cache test: same frames, filled again";
    EXPECT_EQ(count(again, "sRizadozezaTeeth"), 0) << "closed mouth, no teeth";
    EXPECT_EQ(main.mflast, 0);
    EXPECT_EQ(main.blinkunlast, 9) << "the preview writes frame numbers";
    EXPECT_EQ(main.blinkbnlast, 10);
    p.mf = 7;
    EXPECT_EQ(count(draw(0, 100, 300), "sRizadozezaTeeth"), 1);

    // The main character refills at its next draw unless its lids and mouth match the frames.
    const struct {
        double un, bn, mf;
        int fills;
    } cases[] = {{10, 10, 7, 0}, {10.4, 10, 7, 2}, {10, 10, 0, 2}};
    for (const auto& c : cases) {
        p.blinkun = 10, p.blinkbn = 10, p.mf = 7;
        draw(0, 100, 300);
        main.blinkun = c.un, main.blinkbn = c.bn, main.mf = c.mf;
        rig.hp.gfx.clear();
        main.draw(rig.g());
        EXPECT_EQ(fills(rig.hp.gfx.commands()), c.fills) << c.un << " " << c.mf;
    }
}
