// ArtFrames: frames of a sprite (or a font's glyphs) named together, `count` from `first` on (-1: to
// the end). The baker packs such lists as tiers of pages; the game asks for their pages ahead.
#pragma once
#include <string_view>

struct ArtFrames {
    std::string_view name;
    int first = 0, count = -1;
};
