// Atlas packing: rectangles in groups (a sprite's frames, a font's glyphs) onto pages of at most
// kPageSize x kPageSize. A group shares one page whenever it fits on one; only a group too big for a
// single page is spread over several. The tiers go in order, each onto pages that hold nothing else,
// so the first screens' pages are as small as their art allows; the skins' pages are also packed
// to the narrowest bounds they fit. Same input, same layout.
#pragma once
#include <string>
#include <vector>

namespace bake {

inline constexpr int kPageSize = 2048;
inline constexpr int kPad = 1;  // clear texels kept around every rectangle, against filtering bleed
// Tiers of art: what the first frame draws, what the first screens alone draw, what they draw that is
// drawn again later, what the idle game screen and its first tap draw, what each skin's game screen
// draws at rest beyond that (one tier a skin, and one for each set of skins that draw the same frames
// at rest), what the pages behind the bottom buttons open with, the fonts of none of those (a caption
// may come at any time: it brings back a small page, not one of the frenzy's), and all the rest.
inline constexpr int kFirstFrameTier = 0, kFirstScreensTier = 1, kSharedEarlyTier = 2, kGameTier = 3,
                     kFirstSkinTier = 4, kSkinTiers = 9, kFirstSharedSkinTier = kFirstSkinTier + kSkinTiers,
                     kSharedSkinTiers = 4, kPagesTier = kFirstSharedSkinTier + kSharedSkinTiers,
                     kLateFontTier = kPagesTier + 1, kLateTier = kLateFontTier + 1;

struct PackRect {
    int w = 0, h = 0;  // without padding
    int page = -1, x = 0, y = 0;
};
struct PackGroup {
    std::string name;        // for error messages
    bool splittable = true;  // false: must share one page (font glyphs)
    std::vector<PackRect> rects;
    int tier = kLateTier;  // lower tiers first, each tier on pages of its own
};
struct PageSize {
    int w = 0, h = 0;
};

// Places every rectangle; returns the size each page needs. Throws std::runtime_error when a
// rectangle (or an unsplittable group) cannot fit on a page.
std::vector<PageSize> pack(std::vector<PackGroup>& groups, int page_size = kPageSize);

}  // namespace bake
