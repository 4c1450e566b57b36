// The takeover effects: SWAG's bills (their rate per frame, not per second), CONFIRMED's marks and
// the silence it keeps, ANONYMOUS's scream slot and its two flashes.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/effect_rig.h"
#include "effects/oAnon.h"
#include "effects/oBill.h"
#include "effects/oConfirmed.h"
#include "effects/oYOLO.h"
#include "frenzy/oCamera2.h"

namespace {

// Bills dropped in `seconds` of a SWAG effect, counted by taking each away as it comes.
int bills_in(double fps, double seconds) {
    // A fresh rig for each rate, so the two counts share no state.
    EffectRig r(fps);
    r.frenzy_frame();
    start_swag(r.g());
    int made = 0;
    for (int f = 0; f < seconds * fps; ++f) {
        // Putting the timer back to 7 every frame keeps the effect from running out, so it can be
        // sampled for much longer than its own 7 s.
        r.scene().one<oYOLO>().t = 7;
        r.frenzy_frame();
        // Each bill is destroyed as it is counted, so none is counted twice in a later frame.
        r.scene().each<oBill>([&](oBill& b) {
            ++made;
            r.scene().destroy(b);
        });
    }
    return made;
}

}  // namespace

TEST(Swag, DropsABillOneFrameInFourSoHalfAsManyASecondAt30Fps) {
    const int at60 = bills_in(60, 20), at30 = bills_in(30, 20);
    // 20 s are 1200 frames, a quarter of which is 300. The standard deviation is sqrt(1200 x 1/4 x
    // 3/4) = 15, so 60 allows four of them.
    EXPECT_NEAR(at60, 300, 60);
    // 600 frames give 150 bills, with a deviation of about 10.6. A rate kept per second would give
    // 300 here too and fail.
    EXPECT_NEAR(at30, 150, 40);
}

TEST(Swag, BillsFallFromAboveTheViewAndLeaveBelowIt) {
    EffectRig r;
    r.frenzy_frame();
    start_swag(r.g());
    const double W = r.g().w, H = r.g().h;
    oBill* first = nullptr;
    int frames = r.frenzy_until([&] { return (first = r.scene().first<oBill>()) != nullptr; }, 100);
    ASSERT_NE(first, nullptr);
    // The resting view spans W/2 to 3W/2, so bills start at least W/8 in from either side.
    EXPECT_GE(first->x, 5 * W / 8);
    EXPECT_LE(first->x, 11 * W / 8);
    const double y0 = first->y, spin = first->a;
    r.frenzy_frame();
    EXPECT_NEAR(first->y - y0, H / 60, 1e-3) << "H/60 a frame step";
    // Absolute values, since the spin may go either way.
    EXPECT_GT(std::abs(first->a), std::abs(spin)) << "it spins on the way its sign says";
    // The SWAG effect lasts 7 s; its last bill needs 105 frame steps from H/4 to below 2H.
    frames += 1 + r.frenzy_until([&] { return !r.scene().exists<oBill>() && !r.scene().exists<oYOLO>(); }, 1000);
    // 420 + 105 = 525 frames if a bill drops at the very end. The last one may come a few frames
    // earlier, hence more room below than above.
    EXPECT_GE(frames, 7 * 60 + 100);
    EXPECT_LE(frames, 7 * 60 + 107);
}

TEST(Confirmed, MarksPileUpAndAllVanishInTheFrameItEnds) {
    EffectRig r;
    r.frenzy_frame();
    start_confirmed(r.g());
    Scene& sc = r.scene();
    EXPECT_EQ(sc.count<oIConfirmed>(), 1) << "one mark at once";
    int frames = 0, most = 0, restarts = 0;
    SoundHandle snd = sc.one<oConfirmed>().snd;
    while (sc.exists<oConfirmed>() && frames < 1000) {
        r.frenzy_frame();
        ++frames;
        most = std::max(most, sc.count<oIConfirmed>());
        // The effect may have ended in this frame, so the pointer is tested before its handle is
        // read.
        if (const oConfirmed* c = sc.first<oConfirmed>(); c && c->snd != snd) {
            EXPECT_FALSE(r.audio().is_playing(snd)) << "each mark restarts the sound";
            snd = c->snd;
            ++restarts;
        }
        if (sc.exists<oConfirmed>()) {
            EXPECT_GT(sc.count<oIConfirmed>(), 0);
        }
    }
    EXPECT_NEAR(frames, 420, 2);
    // No frame has run since the loop saw the effect gone, so the marks must have vanished in that
    // same frame.
    EXPECT_EQ(sc.count<oIConfirmed>(), 0);
    EXPECT_FALSE(r.playing("sndConfirmed"));
    // Marks come at least 0.2 s apart and on average about every half second.
    EXPECT_EQ(most, restarts + 1);
    // 7 / 0.2 = 35 gaps at the very most, plus the mark made at the start: 36.
    EXPECT_LE(most, 7 / 0.2 + 1);
    EXPECT_GE(most, 6);
}

// Every pair of marks, not only the first, stands at least 0.2 s apart; over several effects in a
// row the gaps average about half a second (0.2 s, then a 1 in 21 chance a frame step).
TEST(Confirmed, EachGapBetweenMarksIsAtLeastAFifthOfASecond) {
    for (const double fps : {60.0, 30.0}) {
        EffectRig r(fps);
        r.frenzy_frame();
        Scene& sc = r.scene();
        std::vector<double> gaps;
        for (int effect = 0; effect < 4; ++effect) {
            start_confirmed(r.g());
            // The start makes the first mark, so both times begin at 0 and the first gap is
            // measured from it.
            double clock = 0, last = 0;
            int marks = sc.count<oIConfirmed>();
            while (sc.exists<oConfirmed>() && clock < 10) {
                r.frenzy_frame();
                clock += 1 / fps;
                const int now = sc.count<oIConfirmed>();
                // When the effect ends the count drops to 0, which is not taken for a new mark.
                if (now > marks) {
                    ASSERT_EQ(now, marks + 1) << "one mark at a time";
                    gaps.push_back(clock - last);
                    last = clock;
                }
                marks = now;
            }
            ASSERT_FALSE(sc.exists<oConfirmed>());
        }
        // Four effects of 7 s with gaps of about 0.55 s give some 50 gaps, so 20 is a loose floor
        // that keeps the mean meaningful.
        ASSERT_GE(gaps.size(), 20u) << fps;
        double sum = 0;
        for (std::size_t i = 0; i < gaps.size(); ++i) {
            // The clock is a sum of rounded 1 / fps steps, so a gap of exactly 0.2 s may come out
            // a hair short.
            EXPECT_GT(gaps[i], 0.2 - 1e-9) << fps << " fps, gap " << i;
            sum += gaps[i];
        }
        const double mean = sum / static_cast<double>(gaps.size());
        EXPECT_GT(mean, 0.4) << fps;
        // 0.2 s plus 21 steps of 1/60 s is 0.55 s. If the 1 in 21 chance were taken per frame at
        // 30 fps, the mean would be about 0.9 s and fail here.
        EXPECT_LT(mean, 0.75) << fps;
    }
}

TEST(Confirmed, TheDirectorStartsNoMusicAndNoScreamUntilItEnds) {
    EffectRig r;
    r.frenzy_frames(5);
    const SoundHandle music = r.director().music;
    start_confirmed(r.g());
    EXPECT_FALSE(r.audio().is_playing(music)) << "silenced at once";
    oSound& d = r.director();
    int frames = 0;
    while (r.scene().exists<oConfirmed>() && frames++ < 1000) {
        r.frenzy_frame();
        // The slots are read afresh each frame, so a new sound put into one of them is caught as
        // well as an old one resumed.
        ASSERT_FALSE(r.audio().is_playing(d.music)) << frames;
        ASSERT_FALSE(r.audio().is_playing(d.dusic)) << frames;
        ASSERT_FALSE(r.audio().is_playing(d.scream)) << frames;
    }
    // The director gets one frame after the effect is gone to start the pair.
    r.frenzy_frame();
    EXPECT_TRUE(r.audio().is_playing(r.director().music)) << "a frenzy pair starts once it is over";
    EXPECT_TRUE(r.audio().is_playing(r.director().dusic));
}

TEST(Confirmed, AboutOneMarkInElevenIsTheRareWhiteOneAtTwiceTheSize) {
    EffectRig r;
    r.frenzy_frame();
    start_confirmed(r.g());
    constexpr int kMarks = 2200;
    int rare = 0;
    // Counting starts at 2 because the effect has already made the first mark. No frame runs in
    // the loop, so the effect cannot end and the marks keep piling up.
    for (int k = 2; k <= kMarks; ++k) {
        const auto& m = r.scene().make<oIConfirmed>(0, 0);
        EXPECT_EQ(m.depth, -21 - k) << "each new mark over the earlier ones";
        // Marks grow with their number: at k = 20 the factor is 2, so a common mark is 1.6 to 2.4
        // in size and a rare one 3.2 to 4.8.
        const double grow = 1 + k / 20.0;
        if (m.i->name == "sConfirmedRareMark") {
            ++rare;
            EXPECT_EQ(m.c, c_white);
            EXPECT_GE(m.s, 1.6 * grow - 1e-9);
            EXPECT_LE(m.s, 2.4 * grow + 1e-9);
        } else {
            EXPECT_EQ(m.i->name, "sConfirmedMark");
            EXPECT_GE(m.s, 0.8 * grow - 1e-9);
            EXPECT_LE(m.s, 1.2 * grow + 1e-9);
            // The hue and saturation of #739F60 with a value of 200..255: green over red and blue.
            EXPECT_GT(colour_g(m.c), colour_r(m.c));
            EXPECT_GT(colour_r(m.c), colour_b(m.c));
            // One below 200, which leaves room for rounding in the colour conversion.
            EXPECT_GE(colour_g(m.c), 199);
        }
    }
    // 2200 / 11 = 200 with a standard deviation of about 13.5, so 45 is a little over three of
    // them.
    EXPECT_NEAR(rare, kMarks / 11, 45);
}

TEST(Anonymous, TakesTheScreamSlotFadingInAndOpensAndClosesWithAFlash) {
    EffectRig r;
    r.frenzy_frames(3);
    start_anon(r.g());
    oSound& d = r.director();
    ASSERT_TRUE(r.audio().is_playing(d.scream));
    const SoundHandle escape = d.scream;
    EXPECT_EQ(r.audio().group_of(escape), -1) << "outside any group";
    // Read before any frame has run, so the fade must begin from silence.
    EXPECT_NEAR(r.audio().gain(escape), 0, 1e-9);
    EXPECT_EQ(r.scene().one<oCamera2>().flash, 3);
    r.frenzy_frames(60);
    // The fade gains 0.3 / 120 = 0.0025 a frame, so 0.02 allows about eight frames either way.
    EXPECT_NEAR(r.audio().gain(escape), 0.15, 0.02) << "half way to 0.3 after one of two seconds";
    const int lived = r.frenzy_until([&] { return !r.scene().exists<oAnon>(); }, 1000);
    // Of the effect's 420 frames 60 have run, which leaves `lived` at about 360.
    EXPECT_NEAR(61 + lived, 421, 2);
    // Checked right after the frame in which the effect went, before the flash has had time to
    // fade.
    EXPECT_GT(r.scene().one<oCamera2>().flash, 1) << "the closing flash";
}
