// Captions: the big caption's reveal steps, pauses and countdown, big_text dropping a second text,
// the rekt captions and their cool-downs, the T key, and the flying captions of put_text.
#include "frenzy/captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frenzy/oBigText.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"
#include "frenzy/spawns.h"
#include "frenzy/spectacle_rig.h"

namespace {

// Runs frenzy frames until the big caption is gone; returns each new text shown with the frame
// (counted from the call) it first showed in, and the frames at which the countdown started and
// the caption was gone.
struct Reveal {
    // A step is added only when the shown text differs from the last one seen, so an empty caption
    // leaves this list empty and back() must not be called on it.
    std::vector<std::pair<std::string, int>> steps;
    // Both stay at -1 if the event does not happen within the 599 frames that watch() runs, so a
    // caption that never closes or never goes fails the checks instead of hanging the test.
    int closing = -1, gone = -1;
};
// Frame 1 is the first frame run after big_text, so a recorded frame number equals the number of
// frames since the request.
Reveal watch(SpectacleRig& r, std::string_view text) {
    big_text(r.g(), text);
    Reveal out;
    std::string last;
    for (int f = 1; f < 600; ++f) {
        r.frenzy_frame();
        // The caption is looked up again each frame because the frame just run may have destroyed
        // it; a pointer kept from the frame before could dangle.
        const oBigText* b = r.scene().first<oBigText>();
        if (!b) {
            out.gone = f;
            break;
        }
        // The assignment inside the call stores the new text as the one to compare with next, so
        // each change is recorded once, at its first frame.
        if (b->shown() != last) out.steps.emplace_back(last = b->shown(), f);
        if (b->closing && out.closing < 0) out.closing = f;
    }
    return out;
}

}  // namespace

// A '|' in the source text ends a reveal step and a '#' breaks the line. This caption has seven
// bars and so eight steps, the last one due at frame 18 * 8 = 144.
TEST(BigText, DamnSonRevealsWordByWordThenZoqLetterByLetter) {
    SpectacleRig r;
    const Reveal rv = watch(r, captions::kBig[0]);
    // The bars are stripped from the shown text but the '#' stays in it. Because the bar stands
    // before the '#', a line break appears together with the word after it, not with the word
    // before.
    const std::vector<std::string> want{"DAMN",
                                        "DAMN SON",
                                        "DAMN SON#THIS",
                                        "DAMN SON#THIS GAME",
                                        "DAMN SON#THIS GAME IS",
                                        "DAMN SON#THIS GAME IS#Z",
                                        "DAMN SON#THIS GAME IS#ZO",
                                        "DAMN SON#THIS GAME IS#ZOQ"};
    // This must stop the test on a mismatch, since the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(rv.steps.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rv.steps[i].first, want[i]);
        // The factor is i + 1 because the first word also takes a full 0.3 s to appear: 18 frames
        // at 60 fps, not the first frame.
        EXPECT_NEAR(rv.steps[i].second, 18 * static_cast<int>(i + 1), 1) << "one step every 0.3 s";
    }
    EXPECT_EQ(rv.closing, rv.steps.back().second) << "countdown starts with the final letter";
    // The countdown lasts one second, which is 60 frames.
    EXPECT_NEAR(rv.gone - rv.closing, 60, 1);
}

TEST(BigText, RevealStepsAndFlyingCaptionWaitsKeepTheirSecondsAt30Fps) {
    // The same times in seconds at both rates: a reveal step every 0.3 s, and a flying caption
    // shown in the first frame after its 0.5 s wait (not one frame later at 30 fps).
    for (const double fps : {60.0, 30.0}) {
        SpectacleRig r(fps);
        const Reveal rv = watch(r, "A|B|C|");
        ASSERT_EQ(rv.steps.size(), 3u) << fps;
        // Unlike the test above this allows no tolerance: the steps must fall on frames 18, 36 and
        // 54 at 60 fps, and on 9, 18 and 27 at 30 fps.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(rv.steps[i].second, static_cast<int>(0.3 * fps) * static_cast<int>(i + 1))
                << fps << " fps step " << i;
        ZOQ_text(r.g(), "HOLD ON TIGHT", r.g().w, r.g().h, 2, 2, 0, 0, 5, 0.5);
        // Counts the frames that draw nothing, since the loop breaks before the increment in the
        // frame that draws. A text that never shows ends at 100, far from the expected 31 or 16.
        int hidden = 0;
        for (; hidden < 100; ++hidden) {
            // The renderer keeps its recorded commands until cleared, so without this a search
            // could find the draws of an earlier frame.
            r.rig.hp.gfx.clear();
            r.frenzy_frame();
            if (!r.rig.hp.gfx.find_text("HOLD ON TIGHT").empty()) break;
        }
        // The wait counts down after the drawing, so the frame that ends it still shows nothing.
        EXPECT_EQ(hidden, static_cast<int>(0.5 * fps) + 1) << fps << " fps";
    }
}

// The countdown starts after 0.3 s times the number of bars plus one, and the caption goes a
// second later. "REKT|||" has three bars: 4 * 0.3 = 1.2 s, gone at 2.2 s. "DONT|#STOP|||" has
// four: 1.5 s and 2.5 s. With no bar, or no text, one step of 0.3 s remains.
TEST(BigText, PausesAndCountdown) {
    const struct {
        const char* text;
        const char* shown;
        double closing_s, gone_s;
    } cases[] = {
        {"REKT|||", "REKT", 1.2, 2.2},
        {"SUPER#REKT|||", "SUPER#REKT", 1.2, 2.2},
        {"DONT|#STOP|||", "DONT#STOP", 1.5, 2.5},
        {"NO PAUSE", "NO PAUSE", 0.3, 1.3},
        {"", "", 0.3, 1.3},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        const Reveal rv = watch(r, c.text);
        // The empty caption records no steps, so only its times are checked.
        if (*c.shown) {
            ASSERT_FALSE(rv.steps.empty()) << c.text;
            EXPECT_EQ(rv.steps.back().first, c.shown) << c.text;
        }
        EXPECT_NEAR(rv.closing, c.closing_s * 60, 1.5) << c.text;
        EXPECT_NEAR(rv.gone, c.gone_s * 60, 1.5) << c.text;
    }
}

TEST(BigText, DrawnInImpactWithAnEightWayOutlineAndEndsWithFrenzy) {
    SpectacleRig r;
    big_text(r.g(), "REKT|||");
    // Twenty frames pass the first step at frame 18 and stay well short of the countdown at frame
    // 72, so the whole word is up and not yet closing.
    r.frenzy_frames(20);
    r.rig.hp.gfx.clear();
    r.frenzy_frame();
    const auto texts = r.rig.hp.gfx.find_text("REKT");
    // Eight outline copies and the middle one. The middle is drawn last so that it lies over the
    // outline, which is why index 8 is used for it here and in the size test.
    ASSERT_EQ(texts.size(), 9u);
    const double W = r.g().w, H = r.g().h, off = 10 * r.g().s;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(texts[i]->overlay);
        EXPECT_EQ(texts[i]->sprite, "fontImpact");
        // Only the distance from the centre is checked, so all eight copies lie on one circle of
        // radius 10 * s; a diagonal copy is not pushed out by the full offset on both axes.
        EXPECT_NEAR(std::hypot(texts[i]->x - W / 2, texts[i]->y - H / 2), off, 1e-9);
        EXPECT_EQ(texts[i]->tint, texts[0]->tint);
    }
    EXPECT_EQ(texts[8]->x, W / 2);
    EXPECT_EQ(texts[8]->y, H / 2);
    EXPECT_EQ(texts[8]->xscale, 4 * r.g().s);
    r.end_frenzy();
    r.rig.frame();
    EXPECT_FALSE(r.scene().exists<oBigText>());
}

TEST(BigText, EveryLineOfEveryCaptionFitsTheScreenAtItsDrawnSize) {
    // Each caption runs to its full text; every line of the middle copy, widened by the outline's
    // offset on both sides, spans at most 90 % of the screen. Short captions keep the full 4 * s.
    std::vector<std::string_view> all(captions::kBig.begin(), captions::kBig.end());
    all.insert(all.end(), {"SUPER#REKT|||", "REKT|||", "CONFIRMED||||||||||"});
    for (const std::string_view text : all) {
        SpectacleRig r;
        big_text(r.g(), text);
        std::string full(text);
        // Matches what shown() returns at the end: bars removed, line breaks kept.
        std::erase(full, '|');
        // The full text is up no later than the countdown starts, so the caption still exists when
        // the loop ends and can be drawn once more for measuring.
        for (int f = 0; f < 300 && r.scene().first<oBigText>()->shown() != full; ++f) r.frenzy_frame();
        r.rig.hp.gfx.clear();
        r.frenzy_frame();
        const auto texts = r.rig.hp.gfx.find_text(full);
        ASSERT_EQ(texts.size(), 9u) << text;
        const DrawCommand& mid = *texts[8];
        const Font& impact = *r.g().fontImpact;
        const double W = r.g().w, off = 10 * r.g().s;
        // Cuts the text at each '#'. For "SUPER#REKT" the lines are 0 to 5 and 6 to 10; then find
        // returns npos, min clamps it to 10, and at becomes 11, which ends the loop.
        for (std::size_t at = 0; at <= full.size();) {
            const std::size_t end = std::min(full.find('#', at), full.size());
            const std::string line = full.substr(at, end - at);
            const double span = r.g().pf.gfx.text_width(impact, line) * mid.xscale + 2 * off;
            EXPECT_LE(span, 0.9 * W) << '"' << line << "\" of " << text;
            at = end + 1;
        }
        if (full == "REKT") {
            EXPECT_EQ(mid.xscale, 4 * r.g().s) << "a short caption keeps its full size";
        }
        EXPECT_EQ(mid.xscale, mid.yscale) << text;
    }
}

TEST(BigText, ASecondTextIsDroppedNotQueued) {
    SpectacleRig r;
    big_text(r.g(), "FIRST|||");
    big_text(r.g(), "SECOND|||");
    // Checked before any frame runs, so the second text is refused by big_text itself and not
    // cleared away later.
    EXPECT_EQ(r.scene().count<oBigText>(), 1);
    EXPECT_EQ(r.scene().one<oBigText>().text, "FIRST|||");
    // "FIRST|||" is gone after 2.2 s, about frame 132. A queued second text of the same length
    // would still be showing at frame 200.
    r.frenzy_frames(200);
    EXPECT_FALSE(r.scene().exists<oBigText>()) << "nothing queued behind it";
}

TEST(Rekt, BothFireWhenMultFirstPasses100AndSuperRektShows) {
    SpectacleRig r;
    r.frenzy_frame();
    // The last argument is the multiplier; 101 is just past the limit of 100 and passes 50 in the
    // same jump, so both cool-downs start although only one caption can show.
    ZOQ_mult(r.g(), "X", 100, 101);
    r.frenzy_frames(2);
    ASSERT_TRUE(r.scene().exists<oBigText>());
    EXPECT_EQ(r.scene().one<oBigText>().text, "SUPER#REKT|||");
    EXPECT_NEAR(r.zoq().rekt100, 10, 0.05);
    EXPECT_NEAR(r.zoq().rekt50, 10, 0.05);
}

TEST(Rekt, CoolDownStartsThoughTheTextIsDroppedAndRunsOnlyInFrenzy) {
    SpectacleRig r;
    r.frenzy_frame();
    // Takes the single caption slot first, so the REKT text that the multiplier asks for is
    // dropped.
    big_text(r.g(), "SAMPLE#TEXT|||");
    ZOQ_mult(r.g(), "X", 100, 60);
    r.frenzy_frames(2);
    EXPECT_EQ(r.scene().one<oBigText>().text, "SAMPLE#TEXT|||");
    EXPECT_NEAR(r.zoq().rekt50, 10, 0.05);
    EXPECT_EQ(r.zoq().rekt100, 0) << "mult 60 is not above 100";
    // Sixty frenzy frames are one second, so the cool-down falls from 10 to 9.
    r.frenzy_frames(60);
    EXPECT_NEAR(r.zoq().rekt50, 9, 0.05);
    r.end_frenzy();
    r.rig.frame();  // its spawns still ran: frenzy ends later in that update
    const double left = r.zoq().rekt50;
    r.rig.frames(120);
    EXPECT_EQ(r.zoq().rekt50, left) << "calm time does not count";
    // Next frenzy: the rest of the cool-down runs out before REKT shows again.
    r.frenzy_frame();
    ZOQ_mult(r.g(), "X", 100, 60);
    // Starts at 1 because the frenzy frame run before ZOQ_mult has already taken its share of the
    // cool-down.
    int frames = 1;
    while (!r.scene().exists<oBigText>() && frames < 1000) r.frenzy_frame(), ++frames;
    ASSERT_TRUE(r.scene().exists<oBigText>());
    EXPECT_EQ(r.scene().one<oBigText>().text, "REKT|||");
    EXPECT_NEAR(frames, left * 60, 2);
}

TEST(BigText, KeyTShowsARandomBigCaptionOnlyInFrenzy) {
    SpectacleRig r;
    r.rig.key(Key::T);
    r.rig.frame();
    EXPECT_FALSE(r.scene().exists<oBigText>()) << "calm";
    r.rig.key(Key::T);
    r.frenzy_frame();
    ASSERT_TRUE(r.scene().exists<oBigText>());
    const std::string first = r.scene().one<oBigText>().text;
    EXPECT_NE(std::find(captions::kBig.begin(), captions::kBig.end(), first), captions::kBig.end());
    // The key is pressed again for each try, here while a caption shows, so the new random text
    // has to be dropped.
    r.rig.key(Key::T);
    r.frenzy_frame();
    EXPECT_EQ(r.scene().one<oBigText>().text, first) << "one already shows";
}

// The random big captions as the design gives them; two have wording of the game's own between
// the quotation marks the design fixes.
TEST(BigText, TheRandomBigCaptions) {
    const std::string_view exact[] = {"DAMN| SON|#THIS| GAME| IS|#Z|O|Q",
                                      "HAS| GAMES|#GONE| TOO|#FAR?||",
                                      "DRINK MOR#FTN PEW#FOR BETTR#NOSCOPS||||||",
                                      "\"1337/420\"#- IGN||||",
                                      "",
                                      "\"YOU NEED#A DOCTOR\"#- MOM||||",
                                      "",
                                      "DONT|#STOP|||",
                                      "SAMPLE#TEXT|||",
                                      "YOU ARE#EVOLVING|||"};
    ASSERT_EQ(captions::kBig.size(), std::size(exact));
    for (std::size_t i = 0; i < std::size(exact); ++i) {
        if (!exact[i].empty()) {
            EXPECT_EQ(captions::kBig[i], exact[i]) << "big caption " << i + 1;
        }
    }
    // These two are held to their form: quotation marks, signature, number of lines and closing
    // pauses.
    const std::string_view dad = captions::kBig[4], eyes = captions::kBig[6];
    EXPECT_TRUE(dad.starts_with('"') && dad.ends_with("\"#- DAD||||||")) << dad;
    EXPECT_EQ(std::count(dad.begin(), dad.end(), '#'), 4) << "four lines, then the signature";
    // Both conditions together mean exactly three closing bars.
    EXPECT_TRUE(eyes.ends_with("|||") && !eyes.ends_with("||||")) << eyes;
    EXPECT_EQ(std::count(eyes.begin(), eyes.end(), '#'), 1) << "two lines";
}

TEST(FlyingText, PutTextMakesAStaggeredBatchFromItsCategory) {
    SpectacleRig r;
    Game& g = r.g();
    // The design's texts of each category.
    const struct {
        int category;
        std::vector<std::string> texts;
    } categories[] = {
        {0,
         {"2ZOQ4ME", "U WOT M8?", "U MAD BRAH?", "DONT STOP", "1337", "DAMN SON", "HOLD UP", "PREPARE#YOUR ANUS",
          "DROP IT", "OH SHIET", "LEL", "WTF", "WATCHU#GONA DO", "SAMPLE TEXT", "GET REKT"}},
        {1, {"360 NOSCOPE", "QUICKSCOPE", "HARDSCOPE", "ONESHOT"}},
        {3, {"WOW", "DAMN SON", "WOW EFFECT"}},
        {4, {"RITO", "WTF"}},
        {5, {"FOUNTAIN", "PEW"}},
        {6, {"SWAG", "SWEG", "XXX SWEG DOG XXX", "XXX WHO GIVES A SHIT XXX"}},
        {7, {"SANIC", "GOTA GO FAST"}},
    };
    for (const auto& [category, list] : categories) {
        // Sixty batches of at least two give 120 draws or more from at most 15 texts, which makes
        // a text that is never met very unlikely.
        std::vector<std::string> seen;
        // Enough batches to meet every text of the list at least once.
        for (int batch = 0; batch < 60; ++batch) {
            r.scene().each<oText>([&](oText& t) { r.scene().destroy(t); });
            r.rig.frame();  // calm: frees them and makes none
            put_text(g, category);
            std::vector<const oText*> made;
            r.scene().each<oText>([&](const oText& t) { made.push_back(&t); });
            ASSERT_GE(made.size(), 2u) << category;
            ASSERT_LE(made.size(), 4u) << category;
            for (std::size_t i = 0; i < made.size(); ++i) {
                const oText& t = *made[i];
                // The waits run 0, 0.5, 1 and 1.5 in the order the texts are visited, so a batch
                // appears one text after another.
                EXPECT_EQ(t.d, static_cast<double>(i) / 2) << category;
                EXPECT_NE(std::find(list.begin(), list.end(), t.text), list.end()) << category << ": " << t.text;
                seen.emplace_back(t.text);
                EXPECT_GE(t.x, g.w / 2.0);
                EXPECT_LE(t.x, 1.5 * g.w);
                EXPECT_GE(t.scale, 2);
                EXPECT_LE(t.scale, 2.5);
                EXPECT_EQ(t.dist, 2);
            }
        }
        for (const std::string& text : list)
            EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end())
                << category << ": " << text << " never drawn";
    }
    r.scene().each<oText>([&](oText& t) { r.scene().destroy(t); });
    r.rig.frame();
    // Covers the gap at 2, both sides of the range 0 to 7, and a value far outside it.
    for (int category : {2, -1, 8, 1000}) put_text(g, category);
    EXPECT_EQ(r.scene().count<oText>(), 0) << "categories without texts make nothing";
}

TEST(FlyingText, WaitsUnseenThenShowsForItsSeconds) {
    SpectacleRig r;
    Game& g = r.g();
    // A text no caption list holds, so the game's own batches cannot be counted as this one.
    oText& t = ZOQ_text(g, "HOLD ON TIGHT", g.w, g.h, 2, 2, 0, 0, 5, 0.5);
    (void)t;
    int hidden = 0, shown = 0;
    for (int i = 0; i < 400; ++i) {
        r.rig.hp.gfx.clear();
        r.frenzy_frame();
        const bool drawn = !r.rig.hp.gfx.find_text("HOLD ON TIGHT").empty();
        // Blank frames count as waiting only until the first draw; the first blank frame after
        // that ends the loop, so the two counts do not mix.
        if (!drawn && shown == 0) ++hidden;
        if (drawn) ++shown;
        if (shown && !drawn) break;
    }
    EXPECT_NEAR(hidden, 30, 1);
    EXPECT_NEAR(shown, 120, 2);
}

// Once shown, a caption rides the text path from the point where it stood (not the path's own
// place), at 30 x s pixels per frame step fixed in its first shown frame.
TEST(FlyingText, RidesThePathFromWhereItStandsAt30sPerStep) {
    for (double fps : {60.0, 30.0}) {
        SpectacleRig r(fps);
        Game& g = r.g();
        r.frenzy_frame();
        ZOQ_text(g, "PATH PROBE", 700, 900, 2, 2, 0, 0, 5, 0);
        std::vector<std::pair<double, double>> at;
        for (int i = 0; i < 12; ++i) {
            r.rig.hp.gfx.clear();
            r.frenzy_frame();
            const auto drawn = r.rig.hp.gfx.find_text("PATH PROBE");
            if (!drawn.empty()) at.emplace_back(drawn.back()->x, drawn.back()->y);
        }
        ASSERT_GE(at.size(), 6u) << fps;
        EXPECT_NEAR(at[0].first, 700, 1e-9) << fps;
        EXPECT_NEAR(at[0].second, 900, 1e-9) << fps;
        const double step = 30 * g.s * g.t;
        // Compares positions in straight lines while the caption follows a path. A chord is never
        // longer than the distance travelled, hence the tight upper limit, and is shorter on a
        // bend, hence the looser 0.7 below.
        for (std::size_t i = 1; i < at.size(); ++i) {
            const double moved = std::hypot(at[i].first - at[i - 1].first, at[i].second - at[i - 1].second);
            EXPECT_LE(moved, step + 1e-6) << fps << " frame " << i;
            EXPECT_GE(moved, 0.7 * step) << fps << " frame " << i;
        }
    }
}

TEST(FlyingText, FewerThanFourMeansANewBatchAndWaitingOnesCount) {
    SpectacleRig r;
    Game& g = r.g();
    r.frenzy_frame();
    const struct {
        int waiting;
        bool batch;
    } cases[] = {{4, false}, {3, true}, {0, true}};
    for (const auto& c : cases) {
        r.scene().each<oText>([&](oText& t) { r.scene().destroy(t); });
        r.frenzy_frame();
        // The frenzy frame above may itself have made a new batch once the texts were gone. These
        // are destroyed too, and end_frame is called in place of a whole frame so that no spawns
        // run in between.
        r.scene().each<oText>([&](oText& t) { r.scene().destroy(t); });
        r.scene().end_frame();
        // The wait of 5 s keeps these texts unseen, so the case shows that texts still waiting
        // count towards the four.
        for (int i = 0; i < c.waiting; ++i) ZOQ_text(g, "LEL", g.w, g.h, 2, 2, 0, 0, 5, 5);
        // Called directly, so any text beyond the waiting ones comes from this one call.
        frenzy_spawns(g, r.zoq());
        EXPECT_EQ(r.scene().count<oText>() > c.waiting, c.batch) << c.waiting;
    }
}
