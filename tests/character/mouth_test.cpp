// The mouth rule and the expressions: pair numbers of the in-between frames, the worked example of
// a spoken line frame by frame, and what each expression writes into the face.
#include "character/mouth.h"

#include <gtest/gtest.h>

#include <array>

#include "character/character_fields.h"
#include "character/expressions.h"
#include "character/field_rig.h"

TEST(Mouth, PairIndexNumbersAllFifteenPairsInOrder) {
    struct Case {
        int lo, hi, p;
    };
    constexpr std::array<Case, 15> kCases{{{0, 1, 0},
                                           {0, 2, 1},
                                           {0, 3, 2},
                                           {0, 4, 3},
                                           {0, 5, 4},
                                           {1, 2, 5},
                                           {1, 3, 6},
                                           {1, 4, 7},
                                           {1, 5, 8},
                                           {2, 3, 9},
                                           {2, 4, 10},
                                           {2, 5, 11},
                                           {3, 4, 12},
                                           {3, 5, 13},
                                           {4, 5, 14}}};
    for (const Case& k : kCases) EXPECT_EQ(pair_index(6, k.lo, k.hi), k.p) << k.lo << "-" << k.hi;
}

TEST(Mouth, LettersMapToShapesAndStrangersRest) {
    const std::array<std::pair<char, int>, 9> kCases{
        {{'-', 0}, {'A', 1}, {'F', 2}, {'K', 3}, {'U', 4}, {'O', 5}, {'1', 0}, {'E', 0}, {'a', 0}}};
    for (const auto& [ch, shape] : kCases) EXPECT_EQ(sndid(ch), shape) << ch;
    EXPECT_EQ(sndid(std::string_view{}), 0);
}

// "-KAU-" in the calm expression from mn = 0 at t = 1: each row is one letter's five phases.
TEST(Mouth, WorkedExampleKauFrameByFrame) {
    FieldRig r{"mouth", 5};
    r.c.phrase = "-KAU-";
    r.c.emouth.clear();
    r.c.mn = 0;
    constexpr std::array<std::array<int, 5>, 4> kRows{
        {{0, 14, 15, 16, 17}, {3, 33, 32, 31, 30}, {1, 34, 35, 36, 37}, {4, 21, 20, 19, 18}}};
    for (int step = 1; step <= 38; ++step) {  // mn = 0.5 .. 19
        mouth_step(r.g, r.c);
        const double mn = step * 0.5;
        ASSERT_EQ(r.c.mn, mn);
        const int letter = static_cast<int>(mn / 5), phase = static_cast<int>(mn) % 5;
        EXPECT_EQ(r.c.mf, kRows[static_cast<std::size_t>(letter)][static_cast<std::size_t>(phase)]) << "mn " << mn;
    }
    mouth_step(r.g, r.c);  // mn 19.5: the phrase is over, the mouth rests on the empty rest mouth
    EXPECT_TRUE(r.c.phrase.empty());
    EXPECT_EQ(r.c.mn, 0);
    EXPECT_EQ(r.c.mf, 0);
}

TEST(Mouth, ANewPhraseKeepsThePositionAndAShortOneEndsAtOnce) {
    FieldRig r{"mouth", 5};
    r.c.phrase = "-UOUO-OU-";
    r.c.mn = 12;
    r.c.emouth = "O";
    say(r.c, "-K-");
    EXPECT_EQ(r.c.phrase, "O-K-O");
    mouth_step(r.g, r.c);  // mouthed on from 12.5, the third letter "K" on its way to "-"
    EXPECT_EQ(r.c.mf, 6 + 4 * pair_index(6, 0, 3) + (5 - 2) - 1);
    say(r.c, "K");
    mouth_step(r.g, r.c);  // 13 is past (3 - 1)·5 - 1: "OKO" ends at once
    EXPECT_TRUE(r.c.phrase.empty());
    EXPECT_EQ(r.c.mf, 5);  // the rest mouth "O"
}

TEST(Expressions, EachFaceWritesItsRow) {
    struct Case {
        int e;
        const char* phrase;  // from a silent calm face whose rest mouth is empty
        const char* emouth;
        double uplim, botlim, pupil, nerve;
        bool centre;
    };
    const std::array<Case, 7> kCases{{
        {0, "--", "", 10, 10, 1.5, 0.5, false},
        {1, "-A", "A", 13, 13, 2.5, 4, false},  // min(2 · 1.25, 2.5)
        {2, "-O", "O", 13, 13, 2.5, 0.5, false},
        {3, "-K", "K", 5, 13, 1.25, 0.000001, true},
        {4, "-K", "K", 13, 13, 2.5, 8, false},
        {5, "-O", "O", 13, 0, 1.25, 0.1, true},
        {6, "--", "", 5, 5, 1.25, 0.000001, true},
    }};
    for (const Case& k : kCases) {
        FieldRig r{"mouth", 5};
        r.c.phrase.clear();
        r.c.emouth.clear();
        r.c.pupscale = 1.5;
        r.c.pupil_scalep = 1.25;
        r.c.eyexp = 12, r.c.eyeyp = -7, r.c.eyept = 1;
        EXPECT_FALSE(emote_fields(r.c, k.e, 3));
        EXPECT_EQ(r.c.emotion, k.e);
        EXPECT_EQ(r.c.emotime, 3);
        EXPECT_EQ(r.c.phrase, k.phrase) << k.e;
        EXPECT_EQ(r.c.emouth, k.emouth) << k.e;
        EXPECT_EQ(r.c.eye_uplim, k.uplim) << k.e;
        EXPECT_EQ(r.c.eye_botlim, k.botlim) << k.e;
        EXPECT_DOUBLE_EQ(r.c.pupil_scalep, k.pupil) << k.e;
        EXPECT_EQ(r.c.nerve, k.nerve) << k.e;
        EXPECT_EQ(r.c.eyept == 0 && r.c.eyexp == 0 && r.c.eyeyp == 0, k.centre) << k.e;
    }
}

TEST(Expressions, AHoldChangesOnlyTheExpressionAndAPhraseTakesTheNewLetter) {
    FieldRig r{"mouth", 5};
    r.c.phrase = "-KAKA-";
    r.c.eye_uplim = 5;
    EXPECT_FALSE(emote_fields(r.c, -1, 1.5));
    EXPECT_EQ(r.c.phrase, "-KAKA-");
    EXPECT_EQ(r.c.eye_uplim, 5);
    EXPECT_EQ(r.c.emotion, -1);
    emote_fields(r.c, 2, 2);  // spoken on: the face's letter joins the end of the line
    EXPECT_EQ(r.c.phrase, "-KAKA-O");
}
