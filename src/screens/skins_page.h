// The skins page inside the shop frame. Its rows are drawn by the frame; the page owns the eight
// skin previews that oUI makes when it is created.
#pragma once
#include <array>

struct Game;
struct oChrSkin;

struct SkinsPage {
    std::array<oChrSkin*, 8> skinc{};  // the previews of skins 0..7, made once with oUI

    // Makes the previews off screen, each wearing its skin's looks.
    void make_previews(Game& g);
};
