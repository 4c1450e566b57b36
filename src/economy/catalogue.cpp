// The catalogue's rows, prices, chances and the purchase with its save, event and cue.
#include "economy/catalogue.h"

#include <cmath>

#include "audio/cues.h"
#include "core/formats.h"
#include "core/game.h"
#include "economy/save.h"
#include "services/analytics.h"

const std::array<MemeRow, kMemes> kMemeRows{{
    {"BEARDIE", "TAP ON BEARDIE#2 GET X2 BONUS!", 100, 1, 1},
    {"WOW", "WOW! WITH THE#WOW EFFECT EVRY#YOUR TAP WILL B#MULTIPLAID BY 2!", 2000, 1, 2},
    {"IT'S TRIPPLE", "OH BABY! ITS#TRIPPLE TO YOUR#LOOMINATIS PER TAP!#AWW YEAH!", 5000, 1, 3},
    {"GUNSGUNSGUNS", "DIS GUNS WILL#TAP 60 TIMES#4U", 10000, 1, 4},
    {"RITO", "WITH DIS FOOD OF#GODZ U WILL TAKE#4 TIMES MORE#LOOMINATIES THAN EVUR", 20000, 1, 4},
    {"LSD CATS", "PSYCHODELIC CATS#WILL GIVE U X4#BUT DONT TRY 2#GIVE UR CAT LSD", 50000, 1, 4},
    {"FOUNTAIN PEW", "MOST ZOQ DRINK!#A DIVINE NECTAR#DAT GIVE U 5 TIMES#MOAR LOOMINATIS", 100000, 1, 4},
    {"YOLO", "YOU ONLY#YOLO ONCE#SO TAKE YOUR#X6 BONUS", 200000, 1, 6},
    {"DOGE", "WOW DOGE#SUCH BONUS#SO X6", 500000, 1, 4},
    {"420 BLAZE IT", "SMOKE WEED EVERYDAY#IS NOT ENOUGH#BLAZE DAT SHIT M8#AND TAKE YOUR X7", 1000000, 1, 4},
    {"ASSAULT FLAPPY", "THIS FOKIN BIRD#GAVE YOU X7#TRY NOT 2 QUICKSCOPE#URSELF", 5000000, 1, 2},
    {"SWAG", "BCOME A SWEG LORD#AND GET X8 BONUS!", 10000000, 1, 3},
    {"KRANDO", "2HOT4U!#TRUE ZOQ PRO#WILL GIVE YOU X8", 25000000, 1, 3},
    {"CONFIRM RIZADOZEZA",
     "TRIANGLE HAS 3 SIDES#EARTH IS THIRD PLANET#THIS IS THIRD ROW#RIZADOZEZA CONFIRMED", 50000000, 1, 5},
    {"ANONYMOUS", "U HAVE JOINED#THE ANONYMOUS#IT'S TIME TO HAX M8", 100000000, 1, 4},
}};

namespace {
bool in_catalogue(int i) {
    return i >= 0 && i < kMemes;
}
const MemeRow& row(int i) {
    return kMemeRows[static_cast<std::size_t>(i)];
}
}  // namespace

double formulacost(int i, std::int64_t owned) {
    if (!in_catalogue(i)) return 0;
    const double n = static_cast<double>(owned);
    return row(i).cost * (n * n * n * n / 4 + 1) * row(i).costm;
}

double formulacost(const Game& g, int i) {
    return in_catalogue(i) ? formulacost(i, g.meme[static_cast<std::size_t>(i)]) : 0;
}

double formula(int i, std::int64_t n) {
    if (!in_catalogue(i) || n <= 0) return 0;
    return std::sqrt(static_cast<double>(n)) / 24 / row(i).coef;
}

RateParts rate_parts(int i, std::int64_t n) {
    // 3600 frame steps a minute at full madness 4, over 100 for the percentage.
    const double r = formula(i, n) * 4 * 36;
    return {r, formula(i, n + 1) * 4 * 36 - r};
}

std::string rate_text(int i, std::int64_t n) {
    const RateParts p = rate_parts(i, n);
    return zoqformat(p.r) + "(+" + zoqformat(p.d) + ")/MIN";
}

bool buy_meme(Game& g, int i, bool send_event) {
    if (!in_catalogue(i)) return false;
    const double price = kmbcost(formulacost(g, i));
    if (static_cast<double>(g.rizadozeza) < price) return false;
    const auto charged = static_cast<std::int64_t>(std::ceil(price));
    g.totalspend = add_count(g.totalspend, static_cast<double>(charged));
    g.rizadozeza -= charged;
    auto& count = g.meme[static_cast<std::size_t>(i)];
    count += 1;
    save(g);
    if (send_event) send_meme_bought(g, i, count);
    play_shop_sound(g, i);
    return true;
}
