// The skins page's previews: eight characters made off screen, each wearing its skin's looks, for
// the page's rows to show.
#include "screens/skins_page.h"

#include "character/oChrSkin.h"
#include "character/set_skin.h"
#include "core/game.h"

void SkinsPage::make_previews(Game& g) {
    for (int i = 0; i < 8; ++i) {
        oChrSkin& c = g.room().make<oChrSkin>(-1000, 0);
        set_skin(g, c, i);
        skinc[static_cast<std::size_t>(i)] = &c;
    }
}
