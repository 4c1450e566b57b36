// The meme page inside the shop frame: each row's price, rate line, title, description and
// BUY/UPGRADE label, the press on a row's buy zone (purchase or refusal), and each meme's icon.
#pragma once

struct Game;
struct ShopFrame;

// The page reads its titles and descriptions from the meme table (economy/meme_table.h).
struct MemesPage {
    // Row i's texts and its buy zone; `hi` is the row's slide (0..1), `y` its top on screen, and
    // presses above `header` (the header's bottom on screen) are not the row's.
    void row(Game& g, const ShopFrame& shop, int i, double hi, double y, double header);
    // Row i's animated icon (shop_icons.cpp); `bottom` is the row's art bottom on screen.
    void icon(Game& g, const ShopFrame& shop, int i, double slide, double bottom) const;
};
