// The skins' unlock conditions, their labels and progress texts, the selection of a skin and the
// passive income, all read from the one skins table.
#include "economy/skins.h"

#include <algorithm>
#include <cmath>

#include "core/formats.h"
#include "core/game.h"
#include "economy/analytics.h"
#include "economy/catalogue.h"
#include "economy/save.h"

namespace {

// Counts distinct memes, not copies: owning ten of one meme and none of the others gives 1.
int different_memes(const Game& g) {
    return static_cast<int>(std::count_if(g.meme.begin(), g.meme.end(), [](std::int64_t n) { return n > 0; }));
}

// The cast drops the fraction instead of rounding, so 5.9 would read "5".
std::string whole(double v) {
    return std::to_string(static_cast<std::int64_t>(v));
}

// Writes the label and the progress text of one condition into the record's buffers.
void condition_texts(const Game& g, const Condition& c, std::string& label, std::string& progress) {
    // The displayed progress comes from the same function that decides the unlock, so text and
    // verdict use one value.
    const double v = condition_progress(g, c.kind);
    switch (c.kind) {
        case CondKind::time:
            label.assign("SPEND ").append(time_smh(c.target)).append(" IN GAME");
            progress.assign(time_smh(v));
            break;
        case CondKind::memes:
            label.assign("BUY ").append(c.target == kMemes ? "ALL" : whole(c.target)).append(" MEMES");
            progress.assign(whole(v));
            break;
        case CondKind::clicks:
        case CondKind::earned:
        case CondKind::spent: {
            const bool clicks = c.kind == CondKind::clicks;
            label.assign(clicks                       ? "CLICK "
                         : c.kind == CondKind::earned ? "EARN "
                                                      : "SPEND ")
                .append(cost2kmb(c.target))
                .append(clicks ? " TIMES" : " LOOMINATIS");
            progress.assign(cost2kmb(v));
            break;
        }
        case CondKind::shared:
            label.assign("SHARE");
            progress.assign(g.shared == 1 ? "SHARED!" : "NOT SHARED YET");
            break;
        case CondKind::zoq_pro:
            label.assign("BE ZOQ PRO");
            progress.assign("YEAH");
            break;
        case CondKind::rate:
            label.assign("RATE THIS GAME M8");
            progress.assign("1337/420");
            break;
        case CondKind::old_school:
            label.assign("BE OLD SCHOOL");
            progress.assign("YEAH");
            break;
        case CondKind::age:
            label.assign("BE AT LEAST 420 YO");
            progress.assign("1337/420");
            break;
    }
}

// Must pass before any index into kSkinRows or g.skinu: the cast to size_t would turn -1 into a
// huge index.
bool in_catalogue(int i) {
    return i >= 0 && i < kSkins;
}

}  // namespace

// Both the page and the unlock check read progress here, so a new kind needs a case here and one
// in condition_texts. The constant kinds meet their table targets at once (1 against 1, 1337
// against 420), which leaves skins 0 and 8 selectable from the start.
double condition_progress(const Game& g, CondKind kind) {
    switch (kind) {
        case CondKind::time:
            return g.totaltime;
        case CondKind::memes:
            return different_memes(g);
        case CondKind::clicks:
            return static_cast<double>(g.totalclicks);
        case CondKind::earned:
            return static_cast<double>(g.totalgot);
        case CondKind::spent:
            return static_cast<double>(g.totalspend);
        case CondKind::shared:
            return g.shared;
        case CondKind::zoq_pro:
        case CondKind::old_school:
            return 1;
        case CondKind::rate:
        case CondKind::age:
            return 1337;
    }
    return 0;
}

int draw_skin_progress(const Game& g, int i, SkinProgress& rec) {
    // Restarts the slot count for this call. For an index outside the catalogue only this field
    // changes, so callers must go by skpn and not by leftover texts.
    rec.skpn = 0;
    if (!in_catalogue(i)) return 0;
    int met = 1;
    for (const Condition& c : kSkinRows[static_cast<std::size_t>(i)].conditions()) {
        const auto j = static_cast<std::size_t>(rec.skpn++);
        rec.skpt[j] = c.kind;
        rec.skpp[j] = c.target;
        rec.skpb[j] = condition_progress(g, c.kind);
        condition_texts(g, c, rec.skptxt[j], rec.skptxt2[j]);
        // No early exit here: an unmet first condition must not keep the second one's label and
        // progress from being filled in.
        if (rec.skpb[j] < rec.skpp[j]) met = 0;
    }
    return met;
}

bool skin_conditions_met(const Game& g, int i) {
    if (!in_catalogue(i)) return false;
    const auto conds = kSkinRows[static_cast<std::size_t>(i)].conditions();
    // Meeting the target exactly is enough, the complement of the "<" test in draw_skin_progress;
    // the two must change together.
    return std::all_of(conds.begin(), conds.end(),
                       [&](const Condition& c) { return condition_progress(g, c.kind) >= c.target; });
}

bool select_skin(Game& g, int i, bool send_event) {
    if (!in_catalogue(i) || g.skin == i || !skin_conditions_met(g, i)) return false;
    g.skin = i;
    auto& unlocked = g.skinu[static_cast<std::size_t>(i)];
    if (unlocked == 0) {
        // The leading :: is needed because the bool parameter of the same name hides the function.
        if (send_event) ::send_event(g, Event::skin_unlocked, kSkinRows[static_cast<std::size_t>(i)].title);
        unlocked = 1;
    }
    // Saves after both the selection and the unlock flag are set, so one file holds the pair. The
    // result is not checked: the choice stands even if writing fails.
    save(g);
    return true;
}

int unlocked_look_skins(const Game& g) {
    // Stops before skin 8, so unlocking the flat triangle never raises the income.
    return static_cast<int>(std::count_if(g.skinu.begin(), g.skinu.begin() + kLookSkins, [](int u) { return u != 0; }));
}

std::int64_t skin_income_rate(const Game& g) {
    std::int64_t rate = 0;
    const int k = unlocked_look_skins(g);
    // Steps add up: with three skins unlocked the rate is 0 + 10 + 50 = 60 per second. The count
    // is at most kLookSkins, which keeps j inside the table.
    for (int j = 0; j < k; ++j) rate += kSkinLps[static_cast<std::size_t>(j)];
    return rate;
}

void passive_income(Game& g, double& lps) {
    lps += static_cast<double>(skin_income_rate(g)) * g.t / 60;
    // NOTE: six steps of 10/60 sum to a hair under 1 in doubles; without the tolerance the first
    // coin at 10 per second would come on the seventh frame instead of the sixth.
    const double whole = std::floor(lps + 1e-9);
    // The tolerance can round up a carry just below 1, leaving a tiny negative remainder; the
    // clamp turns that into 0.
    lps = std::max(0.0, lps - whole);
    g.rizadozeza = add_count(g.rizadozeza, whole);
    g.totalgot = add_count(g.totalgot, whole);
}
