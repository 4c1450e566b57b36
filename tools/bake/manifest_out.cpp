// Writes manifest.json from the baked sprites, fonts, sounds and paths.
#include "manifest_out.h"

#include <nlohmann/json.hpp>

#include "inventory.h"

namespace bake {
namespace {
using nlohmann::json;

// Builds the manifest as one JSON tree from a finished Baked. A small builder turns each sprite,
// font, sound or path into an object, and manifest_text files these under their names beside the
// page list and the page counts. Sprites, fonts and paths are read through pointers to their
// specs, which must still be alive, and the cels must already carry their page positions. The
// result is only text; write_manifest stores it.
json sprite_json(const BakedSprite& s) {
    // x, y, w and h stay in page texels, while ox and oy are divided by the sprite's texel: a tx
    // of 12 at texel 2 becomes an ox of 6.
    json frames = json::array();
    for (const Cel& c : s.cels)
        frames.push_back({{"page", c.page},
                          {"x", c.x},
                          {"y", c.y},
                          {"w", c.img.w},
                          {"h", c.img.h},
                          {"ox", c.tx / s.spec->texel},
                          {"oy", c.ty / s.spec->texel}});
    return {{"w", s.spec->w},         {"h", s.spec->h},         {"xorig", s.spec->xorig},
            {"yorig", s.spec->yorig}, {"texel", s.spec->texel}, {"frames", std::move(frames)}};
}

json font_json(const BakedFont& f) {
    json glyphs = json::array();
    // One page number stands for the whole font: each glyph overwrites it, so all glyphs must lie
    // on the same page. A font without glyphs keeps -1.
    int page = -1;
    for (const GlyphCel& g : f.cels.glyphs) {
        page = g.cel.page;
        glyphs.push_back({{"x", g.cel.x},
                          {"y", g.cel.y},
                          {"w", g.cel.img.w},
                          {"h", g.cel.img.h},
                          {"xoff", g.cel.tx - g.pen_x},
                          {"yoff", g.cel.ty - g.pen_y},
                          {"advance", g.advance}});
    }
    return {{"page", page},
            {"texel", f.spec->texel},
            {"line_height", f.cels.line_height},
            {"ascent", f.cels.ascent},
            {"chars", f.spec->chars},
            {"glyphs", std::move(glyphs)}};
}

json sound_json(const BakedSound& s) {
    // The cast comes before the division to keep the fraction: 66150 samples at 44100 give 1.5
    // seconds, not 1.
    return {{"file", s.file},
            {"length", static_cast<double>(s.samples) / s.rate},
            {"samples", s.samples},
            {"rate", s.rate},
            {"loop", s.loop}};
}

json path_json(const PathSpec& p) {
    json pts = json::array();
    for (const auto& [x, y] : p.points) pts.push_back({x, y});
    return {{"closed", p.closed}, {"smooth", p.smooth}, {"points", std::move(pts)}};
}
}  // namespace

std::string manifest_text(const Baked& b) {
    json m = {{"version", 1}};
    json pages = json::array(), page_sizes = json::array();
    // A cel's page number is an index into this list, and write_atlas builds the same file names
    // from the same index, so both must change together.
    for (std::size_t i = 0; i < b.pages.size(); ++i) {
        pages.push_back("atlas" + std::to_string(i) + ".page");
        page_sizes.push_back({b.pages[i].w, b.pages[i].h});
    }
    m["pages"] = std::move(pages);
    m["page_sizes"] = std::move(page_sizes);
    m["early_pages"] = b.early_pages;
    m["intro_pages"] = b.intro_pages;
    m["game_pages"] = b.game_pages;
    // Made as objects from the start, so a kind with no entries is written as {} and not as null.
    json sprites = json::object(), fonts = json::object(), sounds = json::object(), paths = json::object();
    for (const BakedSprite& s : b.sprites) sprites[s.spec->name] = sprite_json(s);
    for (const BakedFont& f : b.fonts) fonts[f.spec->name] = font_json(f);
    for (const BakedSound& s : b.sounds) sounds[s.name] = sound_json(s);
    // Fills in whichever key of a pair is absent: with only sndSwagTrack baked, 49 gets a copy of
    // its entry. If both were baked each keeps its own, and if neither was, no key is added.
    for (const auto& a : inventory::kSoundAliases) {
        const std::string name(a.name), number(a.number);
        if (sounds.contains(name) && !sounds.contains(number)) sounds[number] = sounds[name];
        if (sounds.contains(number) && !sounds.contains(name)) sounds[name] = sounds[number];
    }
    for (const PathSpec* p : b.paths) paths[p->name] = path_json(*p);
    m["sprites"] = std::move(sprites);
    m["fonts"] = std::move(fonts);
    m["sounds"] = std::move(sounds);
    m["paths"] = std::move(paths);
    return m.dump(1) + "\n";
}

}  // namespace bake
