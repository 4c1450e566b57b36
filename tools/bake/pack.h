// Atlas packing: rectangles in groups (a sprite's frames, a font's glyphs) onto pages of at most
// kPageSize x kPageSize. A group shares one page whenever it fits on one; only a group too big for a
// single page is spread over several. Early groups go first, so they fill the first pages. Same
// input, same layout.
#pragma once
#include <string>
#include <vector>

namespace bake {

inline constexpr int kPageSize = 2048;
inline constexpr int kPad = 1;  // clear texels kept around every rectangle, against filtering bleed

struct PackRect {
    int w = 0, h = 0;  // without padding
    int page = -1, x = 0, y = 0;
};
struct PackGroup {
    std::string name;       // for error messages
    bool splittable = true;  // false: must share one page (font glyphs)
    std::vector<PackRect> rects;
    bool early = false;  // drawn by the first screens: placed before every other group
};
struct PageSize {
    int w = 0, h = 0;
};

// Places every rectangle; returns the size each page needs. Throws std::runtime_error when a
// rectangle (or an unsplittable group) cannot fit on a page.
std::vector<PageSize> pack(std::vector<PackGroup>& groups, int page_size = kPageSize);

}  // namespace bake
