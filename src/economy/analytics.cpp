// Sending the catalogue's rows through the platform's analytics service.
#include "economy/analytics.h"

#include "core/game.h"
#include "economy/catalogue.h"

namespace {
// Rows are looked up by their id's value, so each must stand at its own place.
constexpr bool rows_in_order() {
    for (std::size_t i = 0; i < kScreenViews.size(); ++i)
        if (static_cast<std::size_t>(kScreenViews[i].id) != i) return false;
    for (std::size_t i = 0; i < kEvents.size(); ++i)
        if (static_cast<std::size_t>(kEvents[i].id) != i) return false;
    return true;
}
static_assert(rows_in_order());
}  // namespace

void send_screen(Game& g, Screen s) {
    g.pf.services.analytics.screen_view(std::string(screen_row(s).name));
}

void send_event(Game& g, Event e, std::string_view action, std::string_view category) {
    const EventRow& row = event_row(e);
    g.pf.services.analytics.event(std::string(row.category.empty() ? category : row.category),
                                  std::string(row.action.empty() ? action : row.action));
}

void send_meme_bought(Game& g, int meme, std::int64_t count) {
    if (meme < 0 || meme >= kMemes) return;
    send_event(g, Event::meme_bought, std::to_string(count), kMemeRows[static_cast<std::size_t>(meme)].text);
}
