// Meme prices as printed and charged, the per-minute rate lines, and the purchase with its save,
// event and cue: exactly the price in hand, one short, and the secret row.
#include "economy/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/formats.h"
#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "screens/oUI.h"
#include "screens/purchase.h"

// Checks the shop's numbers first and then the purchase built on them. The price and rate tests
// call the functions directly with no game running: formulacost gives the exact price, cost2kmb
// its printed form and kmbcost the sum to pay. The Purchase tests start a rig and call buy_meme on
// its game, then look at the purse, the count owned, the total spent, the save file, the analytics
// list and the audio log. The last test compares the meme table's text.
TEST(Catalogue, PrintedPricesOfTheFirstSixCopies) {
    // Rows are memes 0 to 14, columns the copies already owned. The text is cut to one decimal,
    // not rounded: meme 3 with five owned costs 1572500 and prints as 1.5M. A zero decimal is
    // dropped, as in 1B.
    const char* table[15][6] = {
        {"100", "125", "500", "2.1K", "6.5K", "15.7K"},      {"2K", "2.5K", "10K", "42.5K", "130K", "314.5K"},
        {"5K", "6.2K", "25K", "106.2K", "325K", "786.2K"},   {"10K", "12.5K", "50K", "212.5K", "650K", "1.5M"},
        {"20K", "25K", "100K", "425K", "1.3M", "3.1M"},      {"50K", "62.5K", "250K", "1M", "3.2M", "7.8M"},
        {"100K", "125K", "500K", "2.1M", "6.5M", "15.7M"},   {"200K", "250K", "1M", "4.2M", "13M", "31.4M"},
        {"500K", "625K", "2.5M", "10.6M", "32.5M", "78.6M"}, {"1M", "1.2M", "5M", "21.2M", "65M", "157.2M"},
        {"5M", "6.2M", "25M", "106.2M", "325M", "786.2M"},   {"10M", "12.5M", "50M", "212.5M", "650M", "1.5B"},
        {"25M", "31.2M", "125M", "531.2M", "1.6B", "3.9B"},  {"50M", "62.5M", "250M", "1B", "3.2B", "7.8B"},
        {"100M", "125M", "500M", "2.1B", "6.5B", "15.7B"},
    };
    for (int i = 0; i < 15; ++i)
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(cost2kmb(formulacost(i, n)), table[i][n]) << "meme " << i << " owned " << n;
}

// The player pays the shortened figure, so what was cut off in printing is a discount: 2125 prints
// as 2.1K and costs 2100, and 1.0625e9 costs a flat 1e9.
TEST(Catalogue, ChargedPriceIsThePrintedOne) {
    const struct {
        int meme, owned;
        double exact, charged;
    } cases[] = {{0, 2, 500, 500}, {0, 3, 2125, 2100}, {2, 1, 6250, 6200}, {13, 3, 1.0625e9, 1e9}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(formulacost(c.meme, c.owned), c.exact) << c.meme;
        EXPECT_DOUBLE_EQ(kmbcost(formulacost(c.meme, c.owned)), c.charged) << c.meme;
    }
}

// The first number is the rate at that count, the one in brackets what the next copy adds. The two
// are shortened separately, so they need not add up in print: 2.8(+0.6) is followed by 3.5.
TEST(Catalogue, RateLines) {
    const struct {
        // Memes with the same rates share a row; together the lists name each of the fifteen once.
        std::vector<int> memes;
        const char* owned[4];
    } cases[] = {
        {{0}, {"0(+6)/MIN", "6(+2.5)/MIN", "8.5(+1.9)/MIN", "10.4(+1.6)/MIN"}},
        {{1, 10}, {"0(+3)/MIN", "3(+1.2)/MIN", "4.2(+1)/MIN", "5.2(+0.8)/MIN"}},
        {{2, 11, 12}, {"0(+2)/MIN", "2(+0.8)/MIN", "2.8(+0.6)/MIN", "3.5(+0.5)/MIN"}},
        {{3, 4, 5, 6, 8, 9, 14}, {"0(+1.5)/MIN", "1.5(+0.6)/MIN", "2.1(+0.5)/MIN", "2.6(+0.4)/MIN"}},
        {{13}, {"0(+1.2)/MIN", "1.2(+0.5)/MIN", "1.7(+0.4)/MIN", "2.1(+0.3)/MIN"}},
        {{7}, {"0(+1)/MIN", "1(+0.4)/MIN", "1.4(+0.3)/MIN", "1.7(+0.3)/MIN"}},
    };
    for (const auto& c : cases)
        for (int i : c.memes)
            for (int n = 0; n < 4; ++n) EXPECT_EQ(rate_text(i, n), c.owned[n]) << "meme " << i << " owned " << n;
    EXPECT_EQ(formula(0, 0), 0);
    EXPECT_EQ(formula(99, 3), 0) << "outside the catalogue";
}

namespace {

// GoogleTest builds a new fixture for each test, so every one begins with its own started rig.
struct Purchase : ::testing::Test {
    GameRig rig;
    void SetUp() override { rig.start(); }
    // The result of decrypt is dereferenced unchecked, so a readable save must exist before this
    // is called.
    std::string saved() { return *decrypt(rig.hp.files, kSaveFile, settings::save_key); }
};

}  // namespace

TEST_F(Purchase, WithExactlyThePriceAndOneShort) {
    // Pairs of rows sit on either side of the charged price. With three of meme 0 owned the exact
    // price is 2125, yet 2100 in hand is enough and 2099 is not.
    const struct {
        int meme;
        std::int64_t owned, held;
        bool bought;
        std::int64_t left;
        // Empty in the refused rows, where it is not compared.
        const char* title;  // the event's category
    } cases[] = {
        {0, 0, 100, true, 0, "BEARDIE"},
        {0, 0, 99, false, 99, ""},
        {0, 3, 2100, true, 0, "BEARDIE"},
        {0, 3, 2099, false, 2099, ""},
        {1, 2, 10000, true, 0, "WOW"},
        {2, 0, 5000, true, 0, "IT'S TRIPPLE"},
        {13, 0, 50000000, true, 0, "CONFIRM RIZADOZEZA"},
        {14, 0, 100000000, true, 0, "ANONYMOUS"},
        {14, 0, 99999999, false, 99999999, ""},
    };
    // One rig serves all the rows, so the state a row depends on is set again at the top of the
    // loop.
    for (const auto& c : cases) {
        Game& g = rig.g();
        g.meme.fill(0);
        g.meme[static_cast<std::size_t>(c.meme)] = c.owned;
        g.rizadozeza = c.held;
        // A start other than zero shows that the price is added to the total and does not replace
        // it.
        g.totalspend = 5;
        // Writing the starting state first makes the file match the game, so a later difference in
        // the file can come only from buy_meme.
        save(g);
        const std::string before = saved();
        const auto events = rig.hp.desktop.analytics.sent().size();
        // Drops the cues of earlier rows, which would otherwise be counted again below.
        rig.hp.audio.clear_log();
        EXPECT_EQ(buy_meme(g, c.meme), c.bought) << c.meme << " " << c.held;
        EXPECT_EQ(g.rizadozeza, c.left);
        EXPECT_EQ(g.meme[static_cast<std::size_t>(c.meme)], c.owned + (c.bought ? 1 : 0));
        // In the bought rows the purse holds exactly the price, so held doubles as the amount
        // spent.
        EXPECT_EQ(g.totalspend, 5 + (c.bought ? c.held : 0));
        if (c.bought) {
            const auto& e = rig.hp.desktop.analytics.sent().back();
            EXPECT_EQ(e.kind, "event");
            EXPECT_EQ(e.name, c.title);
            // The event carries the count after the purchase: the fourth copy of meme 0 sends "4".
            EXPECT_EQ(e.action, std::to_string(c.owned + 1));
            EXPECT_NE(saved(), before) << "saved after the purchase";
            EXPECT_EQ(rig.hp.audio.play_count("sndCash"), 1);
            EXPECT_EQ(rig.hp.audio.play_count("sndTip"), 0);
        } else {
            EXPECT_EQ(rig.hp.desktop.analytics.sent().size(), events);
            EXPECT_EQ(saved(), before) << "a refusal saves nothing";
            EXPECT_TRUE(rig.hp.audio.plays().empty());
        }
    }
}

TEST_F(Purchase, BadIndexIsRefused) {
    // Enough for a first copy of any meme, so the refusals below come from the index and not from
    // the purse.
    rig.g().rizadozeza = 1000000000;
    EXPECT_FALSE(buy_meme(rig.g(), -1));
    EXPECT_FALSE(buy_meme(rig.g(), 15));
    EXPECT_EQ(rig.g().rizadozeza, 1000000000);
}

TEST_F(Purchase, AutoplayBuysWithoutAnEvent) {
    Game& g = rig.g();
    // The exact price of meme 1's first copy, printed as 2K in the table above.
    g.rizadozeza = 2000;
    const auto events = rig.hp.desktop.analytics.sent().size();
    // The false argument drops the event alone; the payment, the new copy and the cash cue stay as
    // in a player's purchase.
    EXPECT_TRUE(buy_meme(g, 1, false));
    EXPECT_EQ(g.meme[1], 1);
    EXPECT_EQ(g.rizadozeza, 0);
    EXPECT_EQ(rig.hp.desktop.analytics.sent().size(), events);
    EXPECT_EQ(rig.hp.audio.play_count("sndCash"), 1);
}

// The meme table's titles and descriptions, which the meme page draws, as the design writes them
// ("#" breaks a line). The third line of 420 BLAZE IT's is the game's own wording; its first two
// and last are fixed.
TEST_F(Purchase, TheMemeTableHoldsTheDesignsTitlesAndDescriptions) {
    const struct {
        const char* title;
        const char* desc;
    } rows[15] = {
        {"BEARDIE", "TAP ON BEARDIE#2 GET X2 BONUS!"},
        {"WOW", "WOW! WITH THE#WOW EFFECT EVRY#YOUR TAP WILL B#MULTIPLAID BY 2!"},
        {"IT'S TRIPPLE", "OH BABY! ITS#TRIPPLE TO YOUR#LOOMINATIS PER TAP!#AWW YEAH!"},
        {"GUNSGUNSGUNS", "DIS GUNS WILL#TAP 60 TIMES#4U"},
        {"RITO", "WITH DIS FOOD OF#GODZ U WILL TAKE#4 TIMES MORE#LOOMINATIES THAN EVUR"},
        {"LSD CATS", "PSYCHODELIC CATS#WILL GIVE U X4#BUT DONT TRY 2#GIVE UR CAT LSD"},
        {"FOUNTAIN PEW", "MOST ZOQ DRINK!#A DIVINE NECTAR#DAT GIVE U 5 TIMES#MOAR LOOMINATIS"},
        {"YOLO", "YOU ONLY#YOLO ONCE#SO TAKE YOUR#X6 BONUS"},
        {"DOGE", "WOW DOGE#SUCH BONUS#SO X6"},
        {"420 BLAZE IT", nullptr},
        {"ASSAULT FLAPPY", "THIS FOKIN BIRD#GAVE YOU X7#TRY NOT 2 QUICKSCOPE#URSELF"},
        {"SWAG", "BCOME A SWEG LORD#AND GET X8 BONUS!"},
        {"KRANDO", "2HOT4U!#TRUE ZOQ PRO#WILL GIVE YOU X8"},
        {"CONFIRM RIZADOZEZA", "TRIANGLE HAS 3 SIDES#EARTH IS THIRD PLANET#THIS IS THIRD ROW#RIZADOZEZA CONFIRMED"},
        {"ANONYMOUS", "U HAVE JOINED#THE ANONYMOUS#IT'S TIME TO HAX M8"},
    };
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(kMemeRows[i].text, rows[i].title) << "meme " << i;
        // A null description marks the row whose wording is not fixed here; it is checked in parts
        // after the loop.
        if (rows[i].desc) {
            EXPECT_EQ(kMemeRows[i].desc, rows[i].desc) << "meme " << i;
        }
    }
    const std::string_view blaze = kMemeRows[9].desc;
    EXPECT_TRUE(blaze.starts_with("SMOKE WEED EVERYDAY#IS NOT ENOUGH#")) << blaze;
    EXPECT_TRUE(blaze.ends_with("#AND TAKE YOUR X7")) << blaze;
    // The opening holds two breaks and the ending one, so a count of three proves that a third
    // line exists and has no break of its own.
    EXPECT_EQ(std::count(blaze.begin(), blaze.end(), '#'), 3) << "four lines";
}
