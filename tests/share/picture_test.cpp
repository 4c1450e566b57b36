// The share picture as recorded: its 25 stickers, four captions from four groups on their oval,
// the score band, the still character (the flat triangle for skin 8) turned about its centre,
// the picture kept opaque up to the juicy pass, and fresh choices on every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "character/character_draw.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "screens/oInfoText.h"
#include "share_rig.h"

namespace {

// The stickers drawn, by sprite asset name, without their shadow copies.
std::vector<const DrawCommand*> stickers(ShareRig& r) {
    // Recorded commands carry sprite names as text, so the asset numbers are turned into strings
    // to match them. The white tint tells a sticker from its shadow copy.
    std::set<std::string> names;
    for (const StickerRow& row : kStickerRows) names.insert(std::to_string(row.asset));
    std::vector<const DrawCommand*> out;
    for (const DrawCommand* c : r.into_picture())
        if (c->op == DrawCommand::Op::sprite && names.count(c->sprite) && c->tint == c_white) out.push_back(c);
    return out;
}

// Font and tint must both match exactly, which lets a test ask for the white captions or their
// black shadows. The pointers lead into the recording and last only until the next shot() clears
// it.
std::vector<const DrawCommand*> texts(ShareRig& r, const std::string& font, Colour colour) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand* c : r.into_picture())
        if (c->op == DrawCommand::Op::text && c->sprite == font && c->tint == colour) out.push_back(c);
    return out;
}

// Index of the first group that holds the text, or -1 when none does. Empty entries are skipped,
// so an empty caption gives -1 and not a group.
int group_of(std::string_view text) {
    for (std::size_t gi = 0; gi < kCaptionGroups.size(); ++gi)
        for (std::string_view t : kCaptionGroups[gi])
            if (!t.empty() && t == text) return static_cast<int>(gi);
    return -1;
}

}  // namespace

TEST(SharePicture, TwentyFiveStickersInTheirCountsAndSizes) {
    ShareRig r;
    for (int shot = 0; shot < 3; ++shot) {
        r.shot();
        const auto drawn = stickers(r);
        // Fatal on a wrong count, because the loop below indexes all 25 entries.
        ASSERT_EQ(drawn.size(), 25u);
        std::map<std::string, int> count;
        for (const DrawCommand* c : drawn) ++count[c->sprite];
        for (const StickerRow& row : kStickerRows) EXPECT_EQ(count[std::to_string(row.asset)], row.count) << row.asset;
        // i is the drawing order and also the cell: i % 5 is the column, i / 5 the row. Sticker 7
        // belongs in column 2, row 1, at x 512 * 5 / 10 = 256 and y 512 * 3 / 10 = 153.6. Cells
        // are 102.4 pixels apart, so the tolerance is a quarter of a cell and a sticker in a
        // neighbour's place fails.
        for (int i = 0; i < 25; ++i) {
            const DrawCommand& c = *drawn[static_cast<std::size_t>(i)];
            const Sprite& spr = r.g().assets.sprite(std::stoi(c.sprite));
            // Sprite 71 is drawn at double scale; dividing by 2 holds it to the same limits as the
            // others.
            const double size = c.sprite == "71" ? 2 : 1, wide = c.xscale * spr.w / size;
            EXPECT_LE(wide, 160 + 1e-9) << c.sprite;
            // A sticker narrower than 120 passes only if its height is what limited it. A 100 x
            // 250 sprite at scale 0.8 is 80 wide but exactly 200 high.
            EXPECT_TRUE(wide >= 120 - 1e-9 || std::abs(c.xscale * spr.h / size - 200) < 1e-9) << c.sprite;
            // Row by row, left to right, within 25.6 pixels of the cell centre.
            EXPECT_NEAR(c.x, 512 * (1 + 2 * (i % 5)) / 10.0, 25.6 + 1e-9) << i;
            EXPECT_NEAR(c.y, 512 * (1 + 2 * (i / 5)) / 10.0, 25.6 + 1e-9) << i;
            EXPECT_LE(std::abs(c.rot), 30);
        }
    }
}

TEST(SharePicture, FourCaptionsFromFourGroupsOnePerCornerClearOfTheBand) {
    ShareRig r;
    // Texts and positions change from picture to picture, so many are taken to meet long and short
    // captions in each corner.
    for (int shot = 0; shot < 24; ++shot) {
        r.shot();
        const auto caps = texts(r, "ZOQfont", c_white);
        ASSERT_EQ(caps.size(), 4u);
        std::set<int> groups;
        // Top right, top left, bottom left, bottom right, each tilted along the oval.
        const int ex[4] = {1, -1, -1, 1}, ey[4] = {-1, -1, 1, 1};
        // A positive angle turns counter-clockwise on screen. The top right caption at -25
        // therefore falls towards the right, as the oval does there.
        const double tilt[4] = {-25, 25, -25, 25};
        for (int i = 0; i < 4; ++i) {
            const DrawCommand& c = *caps[static_cast<std::size_t>(i)];
            groups.insert(group_of(c.text));
            const double w = r.hp.gfx.text_width(*r.g().ZOQfont, c.text),
                         h = r.hp.gfx.text_height(*r.g().ZOQfont, c.text);
            // The signs in ex mirror the left corners onto the right, so one range serves all
            // four: x 116 on the left gives -1 * (116 - 256) = 140.
            EXPECT_GE(ex[i] * (c.x - 256), 130 - 1e-9) << c.text;
            EXPECT_LE(ex[i] * (c.x - 256), 150 + 1e-9) << c.text;
            EXPECT_NEAR(c.rot, tilt[i], 17) << c.text;
            EXPECT_LE(c.xscale * w, 200 + 1e-9) << c.text;
            if (ey[i] < 0) {
                EXPECT_GE(256 - c.y, 140 - 1e-9) << c.text;
                EXPECT_LE(256 - c.y, 160 + 1e-9) << c.text;
                // Nothing lies in the way of the upper captions, so their scale is exact: a text
                // 400 wide gets 0.5, one of 200 or less stays at 1.
                EXPECT_DOUBLE_EQ(c.xscale, 200 / std::max(w, 200.0)) << c.text;
                continue;
            }
            // A lower caption's turned box ends above the score band, which would cover it: it is
            // lifted from its place on the oval, never to the eye's height, and shrunk if need be.
            const double a = c.rot * std::numbers::pi / 180;
            // Half the height of the turned box. At scale 1, a 200 x 40 text turned by 25 degrees
            // reaches 100 * 0.423 + 20 * 0.906, about 60 pixels, so its centre may lie no lower
            // than about y 340.
            const double reach = c.xscale * (w / 2 * std::abs(std::sin(a)) + h / 2 * std::abs(std::cos(a)));
            EXPECT_LE(c.y + reach, 400 + 1e-9) << c.text;
            EXPECT_GE(c.y - 256, 70 - 1e-9) << c.text;
            EXPECT_LE(c.y - 256, 160 + 1e-9) << c.text;
            // Shrinking may go down to a third of the width the caption has after the 200 pixel
            // cap: 66.7 pixels for a text 300 wide, 30 for one 90 wide.
            EXPECT_GE(c.xscale * w, std::min(w, 200.0) / 3) << c.text << " shrunk beyond reading";
        }
        EXPECT_EQ(groups.size(), 4u);
        // An unknown text would enter the set as -1 and count as a fourth group, so the size check
        // alone is not enough.
        EXPECT_FALSE(groups.count(-1));
        EXPECT_EQ(texts(r, "ZOQfont", c_black).size(), 4u) << "each caption has its shadow";
    }
}

TEST(SharePicture, ScoreBandAndTitleLines) {
    // The last score is 2 to the power 53, beyond which a double no longer holds every whole
    // number; each digit must still come out right.
    const struct {
        std::int64_t loom;
        const char* shown;
    } cases[] = {{0, "0"}, {1234567, "1.234.567"}, {9007199254740992, "9.007.199.254.740.992"}};
    for (const auto& c : cases) {
        ShareRig r;
        // Set before shot(), since the picture is composed within that call.
        r.g().rizadozeza = c.loom;
        r.shot();
        const auto score = texts(r, "ZOQsharefont", c_white);
        ASSERT_EQ(score.size(), 1u) << c.loom;
        const DrawCommand& s = *score[0];
        EXPECT_EQ(s.text, c.shown);
        EXPECT_EQ(s.shader_name, "shader_hueshift");
        EXPECT_DOUBLE_EQ(s.x, 256);
        EXPECT_DOUBLE_EQ(s.y, 440);
        const double width = r.hp.gfx.text_width(*r.g().ZOQsharefont, c.shown);
        // A number 600 wide is drawn at 0.75, one 300 wide at 1.
        EXPECT_DOUBLE_EQ(s.xscale, std::min(1.0, 450 / width)) << c.shown << " is shrunk only when wider than 450";
        const auto& shift = s.uniforms.at("shift");
        ASSERT_EQ(shift.size(), 3u);
        EXPECT_FLOAT_EQ(shift[1], 0.3f);
        std::set<std::string> lines;
        for (const DrawCommand* t : texts(r, "ZOQsmallfont", c_white)) lines.insert(t->text);
        EXPECT_EQ(lines, (std::set<std::string>{"FIZZARO", "GLIMMOX"}));
    }
}

TEST(SharePicture, OpaqueUntilTheJuicyPassWhichIsCopiedBack) {
    ShareRig r;
    r.shot();
    const SurfaceId pic = r.pic(), skin = r.scene().one<oRizadozeza>().surf;
    ASSERT_TRUE(r.hp.gfx.surface_exists(pic));
    const auto& cmds = r.hp.gfx.commands();
    const auto clear = std::find_if(cmds.begin(), cmds.end(), [&](const DrawCommand& c) {
        return c.op == DrawCommand::Op::clear_target && c.target == pic;
    });
    ASSERT_NE(clear, cmds.end());
    // The picture starts with alpha 1 everywhere. The draws that follow use mask 0x7, which leaves
    // alpha unwritten, so it is still 1 when the juicy pass reads the picture.
    EXPECT_EQ(clear->alpha, 1);
    const auto draws = r.into_picture();
    ASSERT_FALSE(draws.empty());
    // The last draw is left out: it is the copy back from the skin surface, checked further down.
    for (std::size_t i = 0; i + 1 < draws.size(); ++i)
        EXPECT_EQ(draws[i]->colour_mask, 0x7) << "draw " << i << " of " << draws[i]->sprite << " wrote alpha";
    // The pass shows up as the picture drawn into the skin surface, so it is not among
    // into_picture() and is sought in the whole recording. The last match is kept.
    const DrawCommand* juicy = nullptr;
    for (const DrawCommand& c : cmds)
        if (c.op == DrawCommand::Op::surface && c.surface == pic && c.target == skin) juicy = &c;
    ASSERT_NE(juicy, nullptr);
    EXPECT_EQ(juicy->shader_name, kShaderJuicy);
    EXPECT_FALSE(juicy->alpha_blend);
    const DrawCommand& back = *draws.back();
    EXPECT_EQ(back.op, DrawCommand::Op::surface);
    EXPECT_EQ(back.surface, skin);
    // Both pointers lead into the same recording, so address order stands for drawing order.
    EXPECT_GT(&back, juicy) << "copied back after the pass";
    EXPECT_FALSE(back.alpha_blend);
}

// The face turns about the character's centre: the skin image's pixel (256, 320) lands there
// whatever the tilt, and every layer shares the tilt.
TEST(SharePicture, StillCharacterTiltedAboutItsCentre) {
    ShareRig r;
    oCharacter& ch = r.scene().one<oCharacter>();
    for (int shot = 0; shot < 6; ++shot) {
        // A value other than -1, so that the check after shot() proves the call reset it.
        ch.mflast = 7;
        r.shot();
        EXPECT_EQ(ch.mflast, -1) << "the live character redraws its images next";
        const DrawCommand* back = nullptr;
        const DrawCommand* face = nullptr;
        const DrawCommand* ball = nullptr;
        for (const DrawCommand* c : r.into_picture()) {
            if (c->sprite == "sCharacterBack") back = c;
            if (c->sprite == "sEyeball") ball = c;
            if (c->op == DrawCommand::Op::surface && c->shader_name == "shader_texmap") face = c;
        }
        // Stops here if a layer was not drawn, because the pointers are dereferenced below.
        ASSERT_TRUE(back && face && ball);
        EXPECT_EQ(back->tint, c_black);
        EXPECT_LE(std::abs(back->rot), 20);
        EXPECT_EQ(ball->uniforms.at("xm")[0], 0);
        EXPECT_EQ(ball->uniforms.at("shiverx")[0], 0);
        EXPECT_GE(ball->xscale, 1.4);
        EXPECT_LE(ball->xscale, 1.5);
        for (const DrawCommand* c : {face, ball}) EXPECT_DOUBLE_EQ(c->rot, back->rot);
        // k is the scale of the skin image, derived from the eyeball's. The next lines turn the
        // offset (256, 320) * k from the image's corner by the shared tilt, with y pointing down.
        // At k 0.5 and no tilt the centre lies 128 right of the corner and 160 below it; at 90
        // degrees it would lie 160 right and 128 above.
        const double k = image_scale(r.g(), ball->xscale), a = back->rot * std::numbers::pi / 180;
        const double px = face->x + 256 * k * std::cos(a) + 320 * k * std::sin(a);
        const double py = face->y - 256 * k * std::sin(a) + 320 * k * std::cos(a);
        EXPECT_NEAR(px, back->x, 1e-6);
        EXPECT_NEAR(py, back->y, 1e-6);
        EXPECT_NEAR(back->x, 256, 1e-9);
        EXPECT_GT(back->y, 256);
    }
}

TEST(SharePicture, SkinEightIsTheFlatTriangleOnTheBlackPlate) {
    ShareRig r;
    r.g().skin = 8;
    r.shot();
    std::map<std::string, int> count;
    const DrawCommand* flat = nullptr;
    const DrawCommand* back = nullptr;
    for (const DrawCommand* c : r.into_picture()) {
        ++count[c->sprite];
        if (c->sprite == "sRizadozeza") flat = c;
        if (c->sprite == "sCharacterBack") back = c;
    }
    ASSERT_TRUE(flat && back);
    EXPECT_EQ(back->tint, c_black);
    EXPECT_EQ(flat->tint, Colour{0x739F60});
    EXPECT_DOUBLE_EQ(flat->rot, back->rot);
    // Looking up a name that was never counted inserts 0, so a layer that was not drawn reads as
    // zero.
    for (const char* none : {"sEyeball", "sEyeHDRI", "sRizadozezaTopShadow", "sRizadozezaTeeth", "sRizadozezaStuff"})
        EXPECT_EQ(count[none], 0) << none;
}

TEST(SharePicture, EveryPictureMakesNewChoices) {
    ShareRig r;
    // Holds copies, not command pointers, because each new shot clears the recording the pointers
    // lead into.
    struct Choices {
        std::vector<std::string> stickers, captions;
        double tilt = 0;
        Colour ground = 0;
    };
    auto choices = [&] {
        r.shot();
        Choices c;
        // Name and x together, so the same stickers in the same order still differ when their
        // places have moved.
        for (const DrawCommand* s : stickers(r)) c.stickers.push_back(s->sprite + "@" + std::to_string(s->x));
        for (const DrawCommand* t : texts(r, "ZOQfont", c_white)) c.captions.push_back(t->text);
        for (const DrawCommand* d : r.into_picture())
            if (d->sprite == "sCharacterBack") c.tilt = d->rot;
        for (const DrawCommand& d : r.hp.gfx.commands())
            if (d.op == DrawCommand::Op::clear_target && d.target == r.pic()) c.ground = d.tint;
        return c;
    };
    const Choices first = choices();
    std::set<Colour> grounds{first.ground};
    bool captions_changed = false;
    for (int i = 0; i < 6; ++i) {
        const Choices next = choices();
        // Sticker places and tilt must differ from the first picture every time. Captions and
        // ground have few enough outcomes to repeat by chance, so for them one change in six
        // pictures is enough.
        EXPECT_NE(next.stickers, first.stickers);
        EXPECT_NE(next.tilt, first.tilt);
        captions_changed |= next.captions != first.captions;
        grounds.insert(next.ground);
    }
    EXPECT_TRUE(captions_changed);
    EXPECT_GT(grounds.size(), 1u) << "the hue family is drawn anew";
}

// Each uniform pick can come up: over many pictures every hue family with both ground shifts,
// every expression, every mouth frame and every caption group appear. A pick that lost an
// outcome would still vary, so the test above would not see it.
TEST(SharePicture, EveryOutcomeOfEachPickAppears) {
    ShareRig r;
    std::set<Colour> grounds;
    std::set<std::pair<int, int>> lids;  // top and bottom lid frames: the expression
    std::set<int> mouths, groups;
    // With six equally likely grounds, the chance that a given one is missing from 150 pictures is
    // (5/6)^150, about 1 in 10^12.
    for (int i = 0; i < 150; ++i) {
        r.shot();
        for (const DrawCommand& d : r.hp.gfx.commands())
            if (d.op == DrawCommand::Op::clear_target && d.target == r.pic()) grounds.insert(d.tint);
        // A lid that is not drawn leaves -1, and that pair is not among the expected ones.
        int top = -1, bottom = -1;
        for (const DrawCommand* d : r.into_picture()) {
            if (d->sprite == "sRizadozezaTopShadow") top = static_cast<int>(d->frame);
            if (d->sprite == "sRizadozezaBotShadow") bottom = static_cast<int>(d->frame);
            if (d->sprite == "sRizadozezaTeeth") mouths.insert(static_cast<int>(d->frame));
        }
        // Stored as a pair because single frames are ambiguous: bottom frame 13 belongs to two
        // expressions.
        lids.insert({top, bottom});
        for (const DrawCommand* t : texts(r, "ZOQfont", c_white)) groups.insert(group_of(t->text));
    }
    EXPECT_EQ(grounds.size(), 6u) << "three hue families, each shifted either way";
    EXPECT_EQ(lids, (std::set<std::pair<int, int>>{{13, 13}, {4, 13}, {13, 0}, {6, 6}})) << "the four expressions";
    EXPECT_EQ(mouths, (std::set<int>{1, 2, 3, 5}));
    // Holds only real indices, so a caption that group_of() does not know, -1, also breaks the
    // equality.
    std::set<int> every;
    for (int gi = 0; gi < static_cast<int>(kCaptionGroups.size()); ++gi) every.insert(gi);
    EXPECT_EQ(groups, every) << "every caption group";
}
