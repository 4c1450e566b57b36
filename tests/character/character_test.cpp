// The character in a running game scene: the shared images' cache, skin 8 and the mask freezing
// it, the pulse of frenzy taps, the look step, set_skin's side effects, the greeting and every
// skin's voice lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "character/expressions.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/oRizadozeza.h"
#include "character/set_skin.h"
#include "core/game_rig.h"
#include "effects/oYOLO.h"
#include "screens/oUI.h"

namespace {

// Stands in for the mask effect: its mere existence puts the mask in the character's place. The game
// only asks whether the kind exists (never casts to it), so no effect of its own runs.
struct MaskStandIn final : EntityOf<Kind::oAnon> {};

// The constructor starts the game, so a test begins inside a running scene. chr() and rz() look
// their object up at every call instead of storing a reference.
struct CharacterRig : GameRig {
    CharacterRig() { start(); }
    oCharacter& chr() { return scene().one<oCharacter>(); }
    oRizadozeza& rz() { return scene().one<oRizadozeza>(); }
    // Lids that never blink on their own and a face that never changes by chance.
    void hush() {
        // blinkl rises while the character runs, as the freeze tests below show, so a start this
        // far down keeps a blink of its own out of reach.
        chr().blinkl = -1e9;
        // An expression time longer than any test here. The -1 after it is the value start_phrase
        // holds once the greeting is over, so no greeting moves the mouth either.
        chr().emotime = 1e9;
        chr().start_phrase = -1;
    }
    // How often the frame just run drew into the skin image and into the lux image.
    std::pair<int, int> fills() {
        // Each comparison adds 0 or 1, so a redraw gives (1, 1) and a frame that reuses both
        // images gives (0, 0). A second fill in the same frame would show up as a 2.
        int skin = 0, lux = 0;
        for (const DrawCommand* c : hp.gfx.find(DrawCommand::Op::set_target)) {
            skin += c->surface == rz().surf;
            lux += c->surface == rz().surflux;
        }
        return {skin, lux};
    }
    void step() {
        // The command log grows until it is cleared. Emptying it first makes fills() and the log
        // searches speak of this single frame; tests that count draws over many frames call
        // frames() instead.
        hp.gfx.clear();
        frame();
    }
};

// The mouth frame and lid positions last drawn into the images. They are compared exactly: the
// smallest difference in any of the three counts as a change.
struct Keys {
    double mf, un, bn;
    bool operator==(const Keys&) const = default;
};
Keys keys_of(const oCharacter& c) {
    return {c.mflast, c.blinkunlast, c.blinkbnlast};
}

}  // namespace

TEST(CharacterImages, RedrawnExactlyWhenLidsOrMouthChange) {
    CharacterRig r;
    r.g().skin = 7;  // the cat's-eye skin: its calm look is not reapplied every update
    // Two things are needed for a skin change: g.skin names the skin for the game, and
    // set_skin_all writes its look into the characters.
    set_skin_all(r.g(), 7);
    r.step();
    r.hush();
    int still = 0;
    for (int i = 0; i < 240; ++i) {
        // A copy taken before the step, because the step overwrites these fields when it redraws.
        const Keys before = keys_of(r.chr());
        r.step();
        const bool changed = !(keys_of(r.chr()) == before);
        still += changed ? 0 : 1;
        // Both images must be filled together and once on a change, and neither without one, so
        // this fails for a missed redraw as well as for a needless one.
        EXPECT_EQ(r.fills(), std::make_pair(changed ? 1 : 0, changed ? 1 : 0)) << "frame " << i;
    }
    // Without this floor the loop could pass with a change in all 240 frames and the case of
    // reused images would go untested.
    EXPECT_GT(still, 100);  // lids and mouth at rest most of the time, and then no redraw
}

TEST(CharacterImages, SetSkinOrADiscardedImageForcesARedraw) {
    CharacterRig r;
    r.g().skin = 7;
    set_skin_all(r.g(), 7);
    r.step();
    r.hush();
    // With no phrase left the mouth comes to rest. The two steps that follow let the last change
    // reach the images, which the assertion then confirms before the real test starts.
    r.chr().phrase.clear();
    r.step();
    r.step();
    ASSERT_EQ(r.fills(), std::make_pair(0, 0));
    // The same skin again, so no value of the look differs. The redraw comes from set_skin
    // resetting mflast to -1, which matches no mouth frame.
    set_skin_all(r.g(), 7);
    r.step();
    EXPECT_EQ(r.fills(), std::make_pair(1, 1));
    r.step();
    EXPECT_EQ(r.fills(), std::make_pair(0, 0));
    // Lids and mouth stay as they were, so the keys alone would ask for no redraw. The missing
    // surfaces have to be noticed, created again and filled.
    r.hp.gfx.discard_surfaces();
    r.step();
    EXPECT_TRUE(r.hp.gfx.surface_exists(r.rz().surf));
    EXPECT_TRUE(r.hp.gfx.surface_exists(r.rz().surflux));
    EXPECT_EQ(r.fills(), std::make_pair(1, 1));
    // The image is drawn through the texture-map program only after it was filled.
    const auto& cmds = r.hp.gfx.commands();
    // The fills() check above has already shown that this search finds something. The search for
    // the drawn image has no such proof, hence the assertion before shown is dereferenced.
    const auto fill = std::find_if(cmds.begin(), cmds.end(), [&](const DrawCommand& c) {
        return c.op == DrawCommand::Op::set_target && c.surface == r.rz().surf;
    });
    const auto shown = std::find_if(cmds.begin(), cmds.end(), [&](const DrawCommand& c) {
        return c.op == DrawCommand::Op::surface && c.surface == r.rz().surf;
    });
    ASSERT_NE(shown, cmds.end());
    EXPECT_LT(fill - cmds.begin(), shown - cmds.begin());
    EXPECT_EQ(shown->shader_name, "shader_texmap");
}

TEST(CharacterImages, TheCalmLookReappliedEachUpdateKeepsTheImages) {
    CharacterRig r;  // skin 0: its look is put back in every calm update
    r.step();
    r.hush();
    r.chr().phrase.clear();
    r.step();
    r.step();
    // Putting the look back must leave mflast alone, unlike set_skin. If it reset the key, each of
    // these frames would report (1, 1).
    for (int i = 0; i < 5; ++i) {
        r.step();
        EXPECT_EQ(r.fills(), std::make_pair(0, 0)) << "frame " << i;
    }
}

TEST(CharacterDraw, LayersInOrderWithTheirBlendsAndTints) {
    CharacterRig r;
    r.step();
    const auto& cmds = r.hp.gfx.commands();
    std::vector<std::string> order;
    // A target of -1 leaves out what is drawn into the two images, and the overlay is skipped too,
    // so the list holds the scene's own sprites in drawing order.
    for (const DrawCommand& c : cmds)
        if (c.is_draw() && c.target == -1 && !c.overlay && !c.sprite.empty()) order.push_back(c.sprite);
    const std::vector<std::string> want{"sCharacterBack",       "sEyeHDRI",        "sEyeball", "sRizadozezaTopShadow",
                                        "sRizadozezaBotShadow", "sRizadozezaTeeth"};
    std::vector<std::string> got;
    // Other sprites may lie between the wanted ones without harm, but a layer that is missing,
    // doubled or out of turn makes the two lists differ.
    for (const std::string& s : order)
        if (std::find(want.begin(), want.end(), s) != want.end()) got.push_back(s);
    EXPECT_EQ(got, want);
    const DrawCommand* ball = r.hp.gfx.first("sEyeball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->blend, Blend::multiply);
    EXPECT_EQ(ball->shader_name, "shader_eye");
    EXPECT_EQ(ball->tint, 0xFFFFFFu);
    EXPECT_EQ(ball->x, 600);
    EXPECT_EQ(ball->y, 1000);
    // The literal is a float on purpose: 0.09 as a double is a slightly different number and would
    // not compare equal to it.
    EXPECT_EQ(ball->uniforms.at("pupil").at(0), 0.09f);
    EXPECT_EQ(r.hp.gfx.first("sRizadozezaTopShadow")->tint, 0x440000u);
    EXPECT_EQ(r.hp.gfx.first("sRizadozezaTopShadow")->x, 600.1);
    const auto lux = r.hp.gfx.find(DrawCommand::Op::surface);
    // The exact count matters because the checks below rely on position: index 0 is the skin image
    // and index 1 the lux image.
    ASSERT_EQ(lux.size(), 2u);  // skin image, then the lux image at twice its scale, multiplied
    EXPECT_EQ(lux[1]->blend, Blend::multiply);
    EXPECT_DOUBLE_EQ(lux[1]->xscale, 2 * lux[0]->xscale);
    EXPECT_EQ(lux[0]->tint, 0x739F60u);
}

TEST(CharacterDraw, FrenzyTintsTheEyeballAndTheImagesSitBetweenShadowsAndTeeth) {
    CharacterRig r;
    r.g().skin = 7;
    set_skin_all(r.g(), 7);
    r.zoq().ZOQ = 1;
    r.zoq().timer = 120;
    r.step();
    // Frenzy must have outlasted the step, or the tint check below would be looking at a calm
    // frame.
    ASSERT_EQ(r.zoq().ZOQ, 1);
    ASSERT_NE(r.scene().clear_colour, 0x000000u);  // skin 7's calm ground is black
    const oRizadozeza& rz = r.rz();
    std::vector<std::string> got;
    for (const DrawCommand& c : r.hp.gfx.commands()) {
        if (!c.is_draw() || c.target != -1 || c.overlay) continue;
        // A surface that is neither of the two images is listed as "?", so an unexpected one
        // breaks the comparison instead of slipping by.
        if (c.op == DrawCommand::Op::surface)
            got.push_back(c.surface == rz.surf ? "skin image" : c.surface == rz.surflux ? "lux image" : "?");
        else if (c.sprite.starts_with("sCharacter") || c.sprite.starts_with("sEye") ||
                 c.sprite.starts_with("sRizadozeza"))
            got.push_back(c.sprite);
    }
    const std::vector<std::string> want{"sCharacterBack",       "sEyeHDRI",   "sEyeball",  "sRizadozezaTopShadow",
                                        "sRizadozezaBotShadow", "skin image", "lux image", "sRizadozezaTeeth",
                                        "sRizadozezaStuff"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(r.hp.gfx.first("sEyeball")->tint, r.scene().clear_colour);
    EXPECT_EQ(r.hp.gfx.first("sCharacterBack")->tint, 0xFFFFFFu);
    // Frame 1 is the stuff value of skin 7 in the table of looks further down.
    EXPECT_EQ(r.hp.gfx.first("sRizadozezaStuff")->frame, 1);
    const DrawCommand* skin = r.hp.gfx.find(DrawCommand::Op::surface).front();
    // The surface is placed by its top left corner, so the centre pixel is subtracted at the drawn
    // scale. At a scale of 0.5 the corner lies 128 left of and 160 above the character.
    EXPECT_DOUBLE_EQ(skin->x, r.chr().x - 256 * skin->xscale);  // its pixel (256, 320) on the centre
    EXPECT_DOUBLE_EQ(skin->y, r.chr().y - 320 * skin->yscale);
}

TEST(CharacterFreeze, Skin8AndTheMaskStandInItsPlace) {
    for (const bool mask : {false, true}) {
        CharacterRig r;
        r.frames(5);
        if (mask)
            r.scene().make<MaskStandIn>(600, 1000);
        else
            r.g().skin = 8;
        // One frame for the switch to take effect. The snapshot is taken after it, so the
        // comparison covers frozen frames alone.
        r.step();
        // A full copy, not a reference: a reference would follow the live object and every
        // comparison below would hold trivially.
        const oCharacter before = r.chr();
        r.hp.gfx.clear();
        r.frames(120);
        // draw_mode is 1 for the flat triangle of skin 8, 2 for the mask and 0 for the ordinary
        // face, as the next test checks.
        EXPECT_EQ(r.rz().draw_mode, mask ? 2 : 1);
        const oCharacter& now = r.chr();
        EXPECT_EQ(now.blinkl, before.blinkl);
        EXPECT_EQ(now.mn, before.mn);
        EXPECT_EQ(now.start_phrase, before.start_phrase);
        EXPECT_EQ(now.eyex, before.eyex);
        EXPECT_EQ(now.phrase, before.phrase);
        EXPECT_EQ(r.hp.gfx.count("sEyeball"), 0);
        // The log was cleared before the 120 frames, so a count of 120 means one draw per frame,
        // and 0 means the other picture did not show even once.
        EXPECT_EQ(r.hp.gfx.count("sRizadozeza"), mask ? 0 : 120);
        EXPECT_EQ(r.hp.gfx.count("sAnon"), mask ? 120 : 0);
        const DrawCommand* d = r.hp.gfx.last(mask ? "sAnon" : "sRizadozeza");
        ASSERT_NE(d, nullptr);
        // The flat triangle's art is smaller than the character's face: drawn up to the face's size.
        EXPECT_DOUBLE_EQ(d->xscale, mask ? 4 * r.g().s : 2 * r.g().s / kFlatArtShare);
        if (!mask) {
            // Skin 8 brings no look of its own, so the triangle keeps the colour of skin 0, with
            // which the rig started.
            EXPECT_EQ(d->tint, 0x739F60u);
        }
        // The YOLO overlay: over the flat triangle, never over the mask.
        r.scene().make<oYOLO>(0, 0);
        // draw() is called directly on an emptied log, so no update runs and the count covers this
        // one object's drawing.
        r.hp.gfx.clear();
        r.rz().draw(r.g());
        EXPECT_EQ(r.hp.gfx.count("sYOLO"), mask ? 0 : 1);
    }
}

TEST(CharacterFreeze, TheCharacterGoesOnWhenShownAgain) {
    CharacterRig r;
    r.g().skin = 8;
    r.frames(30);
    // The value held while frozen. It has to rise again after the skin goes back to 0, which shows
    // that the updates have resumed.
    const double blinkl = r.chr().blinkl;
    r.g().skin = 0;
    r.frames(2);
    EXPECT_EQ(r.rz().draw_mode, 0);
    EXPECT_GT(r.chr().blinkl, blinkl);
    r.scene().make<oYOLO>(0, 0);
    r.hp.gfx.clear();
    r.rz().draw(r.g());
    const DrawCommand* yolo = r.hp.gfx.first("sYOLO");
    ASSERT_NE(yolo, nullptr);
    // The factor pp ties the overlay to the pulse, so it shrinks and grows together with the face.
    EXPECT_DOUBLE_EQ(yolo->xscale, 6 * r.g().s * r.rz().pp);
}

TEST(CharacterPulse, FrenzyTapsPulseButNotTheTapThatStartsFrenzy) {
    CharacterRig r;
    r.frames(40);
    r.press(0, 520, 420);  // no button there: frenzy mode starts in this frame's overlay
    r.frame();
    ASSERT_EQ(r.zoq().ZOQ, 1);
    // p is the size the pulse aims for and pp the size that follows it. Both still at 1 means the
    // starting tap set off no pulse.
    EXPECT_EQ(r.rz().p, 1);
    EXPECT_EQ(r.rz().pp, 1);
    r.press(0, 80, 300);
    r.press(1, 500, 300);  // two pointers in one frame: one pulse
    r.frame();
    EXPECT_EQ(r.rz().p, 0.8);
    // pp covers a fifth of the way to its target in a frame: 1 + (0.8 - 1) · 0.2 = 0.96. A second
    // pulse from the other pointer must not push it further.
    EXPECT_DOUBLE_EQ(r.rz().pp, 0.96);
    EXPECT_DOUBLE_EQ(r.chr().scale, 4 * r.g().s * 0.96);
    // Starts at 1 because the tap's own frame has already run. The bound of 20 ends the loop if
    // the target stays at 0.8 for good.
    int shrunk = 1;
    for (; shrunk < 20 && r.rz().p == 0.8; ++shrunk) r.frame();
    EXPECT_EQ(shrunk, 10);  // the frame of the tap and the next nine; then the target is 1 again
    // At a fifth per frame, nine or ten steps bring pp to about 0.82 or 0.83, well under this
    // limit.
    EXPECT_LT(r.rz().pp, 0.9);
    r.frames(60);
    EXPECT_NEAR(r.rz().pp, 1, 1e-4);
}

TEST(CharacterLook, FrenzySetsNerveAndThePupilCalmRestoresTheSkin) {
    struct Case {
        int zoq;
        double mult, nerve, pupil;
    };
    // In frenzy the nerve equals the multiplier, and the pupils fit mult / 30 held between 1 and
    // 3: 45 gives 1.5, 120 would give 4 and stays at 3. The last row keeps mult at 120 with frenzy
    // off, to show that a calm look ignores it.
    const std::array<Case, 4> kCases{{{1, 1, 1, 1}, {1, 45, 45, 1.5}, {1, 120, 120, 3}, {0, 120, 0.5, 2}}};
    for (const Case& k : kCases) {
        CharacterRig r;
        r.g().skin = 3;  // pupil 2 at rest
        r.zoq().ZOQ = k.zoq;
        r.zoq().mult = k.mult;
        r.chr().mflast = 5;
        // Called directly rather than through a frame, so no other part of the update can change
        // nerve or the pupil before they are checked.
        r.chr().look_step(r.g(), r.rz());
        EXPECT_EQ(r.chr().nerve, k.nerve) << k.mult;
        EXPECT_DOUBLE_EQ(r.chr().pupil_scalep, k.pupil) << k.mult;
        EXPECT_EQ(r.chr().skin, 3);
        EXPECT_EQ(r.chr().mflast, 5);  // putting the look back leaves the lids and mouth drawn as they were
    }
}

TEST(CharacterLook, ExpressionsLeaveTheCatsEyePupilAlone) {
    CharacterRig r;
    r.g().skin = 7;
    set_skin_all(r.g(), 7);
    emote(r.g(), r.chr(), 4, 2);
    // On other skins expression 4 widens the pupil to at most 2.5, so 3 shows that it was left as
    // skin 7 set it. The nerve and lid limit below are still written as usual.
    EXPECT_EQ(r.chr().pupil_scalep, 3);
    EXPECT_EQ(r.chr().cats_eyep, 0.2);
    EXPECT_EQ(r.chr().nerve, 8);
    EXPECT_EQ(r.chr().eye_uplim, 13);
}

TEST(SetSkin, WritesTheLookClearsTheKeysAndPlacesThePreviews) {
    // The design's looks: color, rainbow, texture, pupil_texture, stuff, cats_eyep, pupil_uv_scale,
    // iris_uv_scale, pupil_scalep, pupil_shadow, eyecol.
    struct Look {
        Colour color;
        int rainbow, texture, pupil_texture, stuff;
        double cats_eyep, pupil_uv_scale, iris_uv_scale, pupil_scalep;
        int pupil_shadow;
        Colour eyecol;
    };
    const Look looks[8] = {
        {0x739F60, 1, 0, 0, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
        {0xC3D838, 0, 2, 2, 0, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
        {0xFFFFFF, 0, 7, 6, 4, 1, 0.18, 0.18, 2, 0, 0x000000},
        {0xFFFFFF, 0, 6, 5, 3, 1, 0.09, 0.35, 2, 1, 0xFFFFFF},
        {0xFFFFFF, 0, 4, 3, 5, 1, 0.09, 0.35, 1.5, 0, 0xFFFFFF},
        {0xFFFFFF, 0, 5, 4, 2, 1, 0.09, 0.35, 2, 1, 0xFFFFFF},
        {0xFFFFFF, 0, 1, 1, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
        {0xFFFFFF, 0, 3, 3, 1, 0.2, 0.09, 0.35, 3, 0, 0xFFFFFF},
    };
    struct Case {
        int skin;
        double shift, size;
    };
    // shift is the expected storeshift of a preview and size a factor on its base scale of 1.5 ·
    // s. Skin 2, for example, ends at 1.5 · 0.85 = 1.275 times s.
    const std::array<Case, 9> kCases{{{0, 0, 1},
                                      {1, 0, 1},
                                      {2, 0.05, 0.85},
                                      {3, 0, 1},
                                      {4, 0, 1},
                                      {5, -0.05, 0.9},
                                      {6, 0, 1},
                                      {7, 0.05, 0.8},
                                      {8, 0, 1}}};
    CharacterRig r;
    const double s = r.g().s;
    for (const Case& k : kCases) {
        oChrSkin& p = r.scene().make<oChrSkin>(-1000, 0);
        apply_look(p, 1);  // a look that no row below repeats whole
        // Any value but -1 will do. The skin is set on a preview, yet the key checked is the main
        // character's, since the shared images depend on it.
        r.chr().mflast = 12;
        set_skin(r.g(), p, k.skin);
        EXPECT_EQ(r.chr().mflast, -1) << k.skin;
        EXPECT_EQ(p.skin, k.skin);
        // pupscale keeps the pupil's size at rest, so that expressions can change pupil_scalep and
        // still have a value to return to.
        EXPECT_EQ(p.pupscale, p.pupil_scalep);
        EXPECT_EQ(p.storeshift, k.shift) << k.skin;
        EXPECT_DOUBLE_EQ(p.scale, 1.5 * s * k.size) << k.skin;
        // For skin 8 the preview's skin number becomes 8 while its look remains that of skin 1,
        // applied above.
        const Look& w = looks[k.skin == 8 ? 1 : k.skin];  // skin 8 has no look: the old one stays
        EXPECT_EQ(p.color, w.color) << "skin " << k.skin;
        EXPECT_EQ(p.rainbow, w.rainbow) << "skin " << k.skin;
        EXPECT_EQ(p.texture, w.texture) << "skin " << k.skin;
        EXPECT_EQ(p.pupil_texture, w.pupil_texture) << "skin " << k.skin;
        EXPECT_EQ(p.stuff, w.stuff) << "skin " << k.skin;
        EXPECT_EQ(p.cats_eyep, w.cats_eyep) << "skin " << k.skin;
        EXPECT_EQ(p.pupil_uv_scale, w.pupil_uv_scale) << "skin " << k.skin;
        EXPECT_EQ(p.iris_uv_scale, w.iris_uv_scale) << "skin " << k.skin;
        EXPECT_EQ(p.pupil_scalep, w.pupil_scalep) << "skin " << k.skin;
        EXPECT_EQ(p.pupil_shadow, w.pupil_shadow) << "skin " << k.skin;
        EXPECT_EQ(p.eyecol, w.eyecol) << "skin " << k.skin;
    }
    set_skin_all(r.g(), 2);
    // Black is the eye colour of skin 2 alone in the table, so this shows that the look reached
    // the main character as well as the previews.
    EXPECT_EQ(r.chr().eyecol, 0x000000u);
    EXPECT_EQ(r.chr().scale, 4 * s);  // the main character keeps its own size
}

TEST(SetSkin, TheMainScreenGivesEachPreviewItsLook) {
    CharacterRig r;
    // Indexed by skin number, with the same values as the texture column of the looks above.
    constexpr std::array<int, 8> kTexture{0, 2, 7, 6, 4, 5, 1, 3};
    int seen = 0;
    r.scene().each<oChrSkin>([&](oChrSkin& p) {
        // The range is asserted before the number is used as an index and a shift. A failure
        // leaves the lambda, not the test, so the remaining previews are still visited.
        ASSERT_GE(p.skin, 0);
        ASSERT_LT(p.skin, 8);
        EXPECT_EQ(p.texture, kTexture[static_cast<std::size_t>(p.skin)]) << p.skin;
        EXPECT_EQ(p.pupscale, p.pupil_scalep) << p.skin;
        EXPECT_EQ(p.storeshift, p.skin == 5 ? -0.05 : p.skin == 2 || p.skin == 7 ? 0.05 : 0) << p.skin;
        // One bit per skin: skin 3 sets 1 << 3 = 8. The final 0xFF has bits 0 to 7 set, so there
        // is at least one preview for each of the eight skins.
        seen |= 1 << p.skin;
    });
    EXPECT_EQ(seen, 0xFF);
}

namespace {

// Each skin's voice lines as the design lists them. A line's side effect is an emote of
// `emotime` seconds with the given upper lid limit (5: the stare, 13: wide open); none when 0.
struct Line {
    // The letters are mouth shapes and "-" is the closed rest. A character without a shape of its
    // own, such as the 1 and the E in the first greeting, also shows the rest shape.
    const char* phrase;
    const char* sound;
    double emotime = 0;
    double uplim = 10;  // the rig's own value: left alone
};
// Indexed by skin number. The empty last entry is skin 8, which has nothing to say.
const std::vector<Line> kVoice[9] = {
    {{"-K1OAE-AUEAUKO-", "sndHelloM8"},
     {"-UOKUO-OK-", "sndYoloOnce"},
     {"-A-KA-A-", "sndImRealGangsta"},
     {"-A-KAUA-", "snd1v1UScrub"}},
    {{"-OUAKUAUOK-KAKA-", "sndWhatRUDoing", 3, 5}, {"-AOKF-KUO-", "sndMyDonkey"}},
    {{"-KAKA-", "sndPikaPika"}, {"-KAU-", "sndPikachu"}},
    {{"-UAKAKAKA-", "sndRDhaha", 1.5, 13}, {"-KOUOU-", "sndRDhello", 1.2, 13}},
    {{"-UOUO-OU-", "sndYoureTooSlow"}, {"-OUK-KO-OK-", "sndHowLong"}},
    {{"-OK-AK--A-OAOU-", "sndOkWell"}, {"-KO-K-OKAKAK-UK-", "sndColdNever"}},
    {{"-AKUO-", "sndIShouldGo"}, {"-FAOK-", "sndWellBangOk"}},
    {{"-AKOUAFKF-", "sndIKnowLots"}, {"-KFKUOUKAK-", "sndItIsGood"}},
    {},
};

}  // namespace

TEST(CharacterVoice, TheGreetingComesOneSecondIn) {
    CharacterRig r;
    double last = r.chr().start_phrase;
    // start_phrase counts seconds upward and turns to -1 when the greeting is spoken. The limit of
    // 90 frames, a second and a half, ends the wait if it never comes.
    for (int i = 0; i < 90 && r.chr().start_phrase >= 0; ++i) {
        last = r.chr().start_phrase;
        // A silent phrase holds no more than two letters, such as "--" or "-A", so anything longer
        // is speech.
        EXPECT_TRUE(r.chr().phrase.size() <= 2) << "spoke before the greeting";
        r.frame();
    }
    ASSERT_EQ(r.chr().start_phrase, -1);
    // last is the time before the frame that spoke. It must be at most 1, and one frame later past
    // 1, which pins the greeting to the very frame that crosses the second.
    EXPECT_GT(last + 1.0 / 60, 1.0);
    EXPECT_LE(last, 1.0);
    bool line = false;
    for (const Line& v : kVoice[0]) {
        // A spoken line is wrapped in the rest mouth on both sides: "-K-" with rest mouth "O"
        // becomes "O-K-O". The greeting is picked at random, so all four lines are tried.
        if (r.chr().phrase != r.chr().emouth + v.phrase + r.chr().emouth) continue;
        line = true;
        EXPECT_TRUE(r.hp.audio.is_playing(r.g().assets.sound(v.sound))) << v.sound;
    }
    EXPECT_TRUE(line) << r.chr().phrase;
}

TEST(CharacterVoice, EverySkinSpeaksItsLinesWithTheirSideEffects) {
    for (int skin = 0; skin <= 8; ++skin) {
        CharacterRig r;
        // Setting g.skin is enough here, as the lines are chosen by the game's skin and not by the
        // look.
        r.g().skin = skin;
        const std::vector<Line>& lines = kVoice[skin];
        std::vector<bool> heard(lines.size(), false);
        // Lines come at random. With four equally likely ones, a given line stays unheard through
        // 64 tries about once in a hundred million runs.
        for (int tries = 0; tries < 64; ++tries) {
            oCharacter& c = r.chr();
            // The face is put back before each try to values that differ from those an emote
            // writes, so a side effect left over from the previous line cannot pass for a new one.
            c.emotion = 0;
            c.emouth = "O";
            c.eye_uplim = c.eye_botlim = 10;
            c.nerve = 0.5;
            c.eyexp = 9, c.eyept = 1;
            // Sounds of earlier tries would still be playing and spoil the count of one below.
            r.hp.audio.stop_all();
            tell_phrase(r.g());
            if (lines.empty()) {
                // Only the rest shape between two rest mouths, and no sound. One try settles it,
                // so the loop ends here.
                EXPECT_EQ(c.phrase, "O-O");
                EXPECT_EQ(r.hp.audio.playing_count(), 0);
                break;
            }
            const auto it = std::find_if(lines.begin(), lines.end(),
                                         [&](const Line& v) { return c.phrase == std::string("O") + v.phrase + "O"; });
            ASSERT_NE(it, lines.end()) << "skin " << skin << ": " << c.phrase;
            heard[static_cast<std::size_t>(it - lines.begin())] = true;
            ASSERT_TRUE(r.g().assets.has_sound(it->sound)) << it->sound;
            EXPECT_TRUE(r.hp.audio.is_playing(r.g().assets.sound(it->sound))) << it->phrase << ": " << it->sound;
            EXPECT_EQ(r.hp.audio.playing_count(), 1) << it->phrase << ": its own sound alone";
            const bool stare = it->uplim == 5, emotes = it->emotime > 0;
            // -1 is a hold: it keeps the expression for a time without adding a letter to the
            // phrase, so the line just chosen stays intact.
            EXPECT_EQ(c.emotion, emotes ? -1 : 0) << it->phrase;
            if (emotes) {
                EXPECT_EQ(c.emotime, it->emotime) << it->phrase;
            }
            EXPECT_EQ(c.eye_uplim, it->uplim) << it->phrase;
            EXPECT_EQ(c.eye_botlim, emotes ? 13 : 10) << it->phrase;
            // The stare nearly stops the eye's wandering with a tiny nerve and ends the path under
            // way; the other lines leave both as set above.
            EXPECT_EQ(c.nerve, stare ? 0.000001 : 0.5);
            EXPECT_EQ(c.eyept, stare ? 0 : 1);
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), false), 0) << "skin " << skin;
    }
}

TEST(CharacterVoice, IdleLinesWaitForTheGreetingAndAClosedPage) {
    struct Case {
        double info, start_phrase;
        bool lines;
    };
    // The first row has nothing in the way, the second an open page and the third a greeting still
    // to come.
    const std::array<Case, 3> kCases{{{0, -1, true}, {0.5, -1, false}, {0, 0.2, false}}};
    for (const Case& k : kCases) {
        CharacterRig r;
        r.scene().one<oUI>().info = k.info;
        oCharacter& c = r.chr();
        int said = 0;
        for (int i = 0; i < 20000; ++i) {  // about 10 lines expected when nothing holds them back
            // Cleared each round so that a non-empty phrase afterwards means a line was started in
            // this very call.
            c.phrase.clear();
            c.emotion = 0;
            // A change of expression adds letters to the phrase and would be counted as speech, so
            // its time is pushed out of reach.
            c.emotime = 1e9;
            // Written anew each round, so the greeting's state under test stays the same for all
            // 20000 calls.
            c.start_phrase = k.start_phrase;
            character_expressions(r.g(), c);
            said += c.phrase.empty() ? 0 : 1;
        }
        // With about 10 lines expected, the chance of hearing none is near e^-10, roughly 1 in
        // 22000, so the free case can demand at least one while the held cases demand exactly
        // none.
        EXPECT_EQ(said > 0, k.lines) << "info " << k.info << " start_phrase " << k.start_phrase << ": " << said;
    }
}
