// The one meme table: every fact about each of the fifteen memes in its own row, in shop order:
// the title and description, the three numbers that set price and chance, and the purchase cue.
// Changing a meme is one edit here; a new one is a row here, and the tables of the subsystems
// that give it behaviour (its trigger row, its shop icon) are sized by this one and checked
// against its titles at compile time (memes_follow). Data only; the rules live in catalogue.cpp.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "core/game.h"

// A meme's purchase cue: a plain one plays once at a random pitch in 0.9..1.1; a timed one
// (cut > 0) plays at normal pitch and is cut after `cut` seconds.
struct PurchaseCue {
    int sound;   // number in the sound table
    double cut;  // seconds, 0 for plain
};

struct MemeRow {
    std::string_view text;  // title
    std::string_view desc;  // description, "#" breaks lines
    double cost;            // base price
    double costm;           // price factor
    double coef;            // chance divisor: higher is rarer
    PurchaseCue cue;
};

// clang-format off
inline constexpr std::array<MemeRow, 15> kMemeRows{{
    {"BEARDIE", "TAP ON BEARDIE#2 GET X2 BONUS!", 100, 1, 1, {7, 0}},
    {"WOW", "WOW! WITH THE#WOW EFFECT EVRY#YOUR TAP WILL B#MULTIPLAID BY 2!", 2000, 1, 2, {46, 0.5}},
    {"IT'S TRIPPLE", "OH BABY! ITS#TRIPPLE TO YOUR#LOOMINATIS PER TAP!#AWW YEAH!", 5000, 1, 3, {42, 2.8}},
    {"GUNSGUNSGUNS", "DIS GUNS WILL#TAP 60 TIMES#4U", 10000, 1, 4, {47, 1.5}},
    {"RITO", "WITH DIS FOOD OF#GODZ U WILL TAKE#4 TIMES MORE#LOOMINATIES THAN EVUR", 20000, 1, 4, {45, 1.5}},
    {"LSD CATS", "PSYCHODELIC CATS#WILL GIVE U X4#BUT DONT TRY 2#GIVE UR CAT LSD", 50000, 1, 4, {66, 0}},
    {"FOUNTAIN PEW", "MOST ZOQ DRINK!#A DIVINE NECTAR#DAT GIVE U 5 TIMES#MOAR LOOMINATIS", 100000, 1, 4, {48, 1.5}},
    {"YOLO", "YOU ONLY#YOLO ONCE#SO TAKE YOUR#X6 BONUS", 200000, 1, 6, {53, 0}},
    {"DOGE", "WOW DOGE#SUCH BONUS#SO X6", 500000, 1, 4, {59, 0}},
    {"420 BLAZE IT", "SMOKE WEED EVERYDAY#IS NOT ENOUGH#BLAZE DAT SHIT M8#AND TAKE YOUR X7", 1000000, 1, 4, {62, 4}},
    {"ASSAULT FLAPPY", "THIS FOKIN BIRD#GAVE YOU X7#TRY NOT 2 QUICKSCOPE#URSELF", 5000000, 1, 2, {65, 3.6}},
    {"SWAG", "BCOME A SWEG LORD#AND GET X8 BONUS!", 10000000, 1, 3, {49, 4}},
    {"KRANDO", "2HOT4U!#TRUE ZOQ PRO#WILL GIVE YOU X8", 25000000, 1, 3, {63, 4}},
    {"CONFIRM RIZADOZEZA",
     "TRIANGLE HAS 3 SIDES#EARTH IS THIRD PLANET#THIS IS THIRD ROW#RIZADOZEZA CONFIRMED", 50000000, 1, 5, {60, 0}},
    {"ANONYMOUS", "U HAVE JOINED#THE ANONYMOUS#IT'S TIME TO HAX M8", 100000000, 1, 4, {51, 4}},
}};
// clang-format on

inline constexpr int kMemes = static_cast<int>(kMemeRows.size());
// Meme 14 is the secret row: the shop hides its art, title and description until one is owned.
inline constexpr int kSecretMeme = 14;
static_assert(kMemeRows.size() == std::tuple_size_v<decltype(Game::meme)>, "the save holds a count per meme");

// True when `rows` has one row per meme, in the table's order: row i's `meme` is meme i's title.
template <class Rows>
constexpr bool memes_follow(const Rows& rows) {
    if (rows.size() != kMemeRows.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].meme != kMemeRows[i].text) return false;
    return true;
}
