// Sizes the main screen and the shop take from the baked art: the icon row's scale and the shop's
// header, row and back-button metrics. Tests use them to find the buttons as a player would.
#pragma once

struct Game;

// The button row: icon scale k (three icon widths span the screen, two rows fit under the
// character) and the icon's art size.
struct UiLayout {
    double k = 1;
    double wI = 1, hI = 1;
    double row_y = 0;     // y of the main row, H - 67k
    double upper_y = 0;   // y of the leaderboard, info and share triangles, H - 123k
    double toggle_y = 0;  // y of the toggle row, H - (67 + hI)k
    double l = 0;         // circumradius of every hit triangle, 110k
};
UiLayout ui_layout(Game& g);

// The shop frame, in art pixels (head, elem, space, p, scorebar) and screen scales (sd, sl, b, B).
struct ShopMetrics {
    double head = 1, elem = 1, space = 10, p = 11, scorebar = 0.5;
    double sd = 1, sl = 1, b = 1, B = 1;
    // Top edge of row i on screen for scroll offset story.
    double row_top(int i, double story) const { return (head + scorebar + p * i) * sd - story; }
};
ShopMetrics shop_metrics(Game& g, int page);
// Where the header and its score bar end on screen while the page's slide stands at t: rows above
// that line are hidden under it.
double shop_header_bottom(const ShopMetrics& m, double t);
