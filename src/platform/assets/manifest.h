// Assets: what the baker made (tools/bake), as the game sees it: sprites with frames on atlas pages,
// sprite fonts and the font asset, sounds and paths. Loaded from <asset dir>/manifest.json.
//
// manifest.json (written by tools/bake/manifest_out.cpp, read here; both sides must agree). Keys are
// sorted, so equal bakes give equal bytes.
// {
//   "version": 1,
//   "pages":      ["atlas0.page", ...],                  // premultiplied LZ4 pages (page_file.h)
//   "page_sizes": [[2048, 1542], ...],                   // each page's size, at most 2048 x 2048
//   "early_pages": 3,                                    // the leading pages the first screens draw
//                                                        // from (the first page: the first frame)
//   "intro_pages": 2,                                    // the leading ones of those that only the
//                                                        // warm-up and the intro draw: let go once
//                                                        // the game screen has settled
//   "game_pages": 4,                                     // those and the next, which the idle game
//                                                        // screen and its first tap draw from
//   "sprites": { "<name or asset number>": {
//       "w": 168, "h": 200,                               // frame size in art pixels
//       "xorig": 0, "yorig": 200,                         // origin in art pixels
//       "texel": 1.0,                                     // texels per art pixel (0.5 = half-res)
//       "frames": [ {"page": 0, "x": 0, "y": 0, "w": 168, "h": 200,   // rectangle on the page, texels
//                    "ox": 0, "oy": 0} ... ] } },         // where that rectangle's top-left sits in
//                                                         // the full frame (transparent borders are
//                                                         // trimmed away), art px; >= 1 texel clear
//                                                         // around every rectangle
//   "fonts":   { "ZOQfont": { "page": 0, "line_height": 84, "ascent": 67, "chars": "AB...",
//                  "glyphs": [ {"x":..,"y":..,"w":..,"h":..,     // rectangle on the page, texels
//                               "xoff":..,"yoff":..,             // glyph top-left from the pen
//                               "advance":..} ] } },             // pen step after the glyph
//              // The pen sits at the left end of the line's TOP edge: a line of text at pen
//              // (x, y) covers y .. y + line_height, its baseline at y + ascent. A font's glyphs
//              // all share one page; glyph i draws chars[i]. Sizes are pixels at text scale 1.
//   "sounds":  { "<name or number>": { "file": "sounds/sndTip.ogg", "length": 0.12,  // seconds
//                  "samples": 5292, "rate": 44100, "loop": false } },  // exact length, per channel
//              // A sound with a name and a number (sndQuip1 = 56) is listed under both keys.
//   "paths":   { "pathText": { "closed": true, "smooth": true, "points": [[x, y], ...] } }
// }
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/path.h"

struct Frame {
    int page = -1;                   // atlas page, -1 for a placeholder
    int x = 0, y = 0, w = 0, h = 0;  // rectangle on the page, in texels
    double ox = 0, oy = 0;           // where that rectangle sits inside the full frame, art pixels
};

struct Sprite {
    std::string name;
    int w = 1, h = 1;  // frame size, art pixels
    double xorig = 0, yorig = 0;
    double texel = 1;           // texels per art pixel
    std::vector<Frame> frames;  // never empty
    bool placeholder = false;   // not in the manifest; drawn as nothing
    int frame_count() const { return static_cast<int>(frames.size()); }
    // Frame i wrapped into range, as the game's frame numbers run on past the end.
    const Frame& frame(double i) const;
};

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // on the page
    double xoff = 0, yoff = 0;       // from the pen position to the glyph's top-left
    double advance = 0;
};

struct Font {
    std::string name;
    int page = -1;
    double texel = 1;  // texels per font unit: glyph rectangles are this much larger than drawn
    double line_height = 0;
    std::string chars;  // the character set, in glyph order
    std::vector<Glyph> glyphs;
    int glyph_index(char c) const;  // -1 when c is outside the set (drawn as a space)
    double space_advance() const;
};

struct PageSize {
    int w = 0, h = 0;
};

struct SoundAsset {
    std::string name;
    std::string file;   // absolute path of the OGG file
    double length = 0;  // seconds
    bool placeholder = false;
};

class Assets {
  public:
    // Loads <dir>/manifest.json; returns false (and stays empty) when it is missing or unreadable.
    bool load(const std::string& dir, std::string* error = nullptr);
    // The same from the manifest's text; pages are looked for in `dir`.
    bool load_manifest(std::string_view text, const std::string& dir, std::string* error = nullptr);

    // Look-ups never fail: a name the manifest lacks gives a placeholder (recorded in missing()).
    const Sprite& sprite(std::string_view name);
    const Sprite& sprite(int asset_number);
    const Font& font(std::string_view name);
    const SoundAsset& sound(std::string_view name);
    const SoundAsset& sound(int number);
    const Path& path(std::string_view name);

    bool has_sprite(std::string_view name) const;
    bool has_sound(std::string_view name) const;
    const std::vector<std::string>& pages() const { return pages_; }         // absolute paths of the page files
    const std::vector<PageSize>& page_sizes() const { return page_sizes_; }  // from the files' headers
    int early_pages() const { return early_pages_; }
    int intro_pages() const { return intro_pages_; }
    int game_pages() const { return game_pages_; }
    const std::vector<std::string>& missing() const { return missing_; }
    const std::string& dir() const { return dir_; }
    const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }
    const std::map<std::string, SoundAsset, std::less<>>& sounds() const { return sounds_; }
    const std::map<std::string, Font, std::less<>>& fonts() const { return fonts_; }

  private:
    std::string dir_;
    std::vector<std::string> pages_;
    std::vector<PageSize> page_sizes_;
    int early_pages_ = 0, intro_pages_ = 0, game_pages_ = 0;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, Font, std::less<>> fonts_;
    std::map<std::string, SoundAsset, std::less<>> sounds_;
    std::map<std::string, Path, std::less<>> paths_;
    std::vector<std::string> missing_;
};
