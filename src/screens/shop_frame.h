// The shop frame both shop pages share: the slide in and out, the back button, drag and fling
// scrolling with its clamp, and the drawing order of rows, gaps, header, score bar and back button.
// The page state it moves (store, t, story) is oUI's; what only the frame uses lives here.
#pragma once

struct Game;
struct oUI;

struct ShopFrame {
    int storewas = 0;           // the shop page last opened
    double prevy = 0;           // pointer 0's last y while dragging
    int scroll = 0;             // 1 while pointer 0 drags the list
    double sspd = 0;            // fling speed, pixels per frame
    double n = 0;               // animation clock of the open shop, in animation frames
    int memes = 15, skins = 9;  // rows of the meme and skins pages

    // Slides the frame in or out and scrolls it; runs first in oUI's overlay.
    void motion(Game& g, oUI& ui);
    // Draws the open page (memes or skins) inside the frame.
    void draw(Game& g, oUI& ui);
    // The slide value from which a closing shop lets its visible rows leave one by one.
    double closing_start(Game& g, const oUI& ui) const;

  private:
    void drag(Game& g, oUI& ui, int rows);
    void draw_rows(Game& g, oUI& ui, int page, int rows, double shift);
    void draw_header(Game& g, oUI& ui, int page);
};
