// The skins page inside the shop frame: each row's live preview (or the flat triangle on the last
// row), the accessories over all previews, the row's title, description, condition bars and status
// label with the press on its status zone, and the header's floating captions and income texts.
// The page owns the eight previews that oUI makes when it is created.
#pragma once
#include <array>
#include <string>

#include "economy/skins.h"

struct Game;
struct oChrSkin;
struct ShopFrame;

struct SkinsPage {
    std::array<oChrSkin*, kLookSkins> skinc{};  // the previews of skins 0..7, made once with oUI
    std::array<bool, kLookSkins> shown{};       // previews drawn this frame; their accessories follow
    // Each row's condition record and verdict, and where it lies, as this frame found them.
    std::array<SkinProgress, kSkins> skp;
    std::array<int, kSkins> met{};
    std::array<double, kSkins> slide{}, tops{};
    int rows_seen = 0;
    std::string next_text, total_text;  // the header's income texts, their buffers kept

    // Makes the previews off screen, each wearing its skin's looks.
    void make_previews(Game& g);
    // Row i's picture: preview i placed on its row and drawn when it is near the screen, or the
    // flat triangle on row 8. `hi` is the row's slide, `top` its top edge on screen.
    void picture(Game& g, const ShopFrame& shop, int i, double hi, double top);
    // The accessories of the previews drawn this frame, over all of them.
    void accessories(Game& g) const;
    // Row i's conditions and the press on its status zone (select, or refuse with a quip); presses
    // above `header` (the header's bottom on screen) are not the row's. Rows run in order.
    void row(Game& g, int i, double hi, double top, double header);
    // Every row's title, description, condition bars and texts and status label, after all rows'
    // presses, drawn a kind at a time (bars, then small texts, then large) so that the page's
    // texts cost a few draw calls rather than several per row; no two of them overlap.
    void row_texts(Game& g, const ShopFrame& shop);
    // The floating captions behind the header figure; h0 is the header's slide.
    void captions(Game& g, double h0) const;
    // The LPS line in the score bar and the next-skin and total income texts in the header.
    void income(Game& g, const ShopFrame& shop, double h0);

  private:
    void bars(Game& g, int i) const;
    void small_texts(Game& g, const ShopFrame& shop, int i) const;
    void large_texts(Game& g, const ShopFrame& shop, int i) const;
};

// What the player sees and hears of a skin just selected (select_skin records it in `g.skin`):
// sndRifleShoot, the calm track stopped so that the director starts the new skin's, and for skins
// 0..7 the character's look and one of the skin's voice lines, which that skin's preview mouths
// too. The music and the background follow `g.skin` by themselves each frame.
void apply_skin(Game& g);
