// Loads the baker's manifest; unknown names turn into placeholders so the game never crashes on art.
// A broken manifest or atlas page is refused whole: the game would rather not start than show
// white squares or read outside a page.
#include "platform/assets/manifest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets/arrival.h"
#include "platform/assets/page_file.h"

using nlohmann::json;

const Frame& Sprite::frame(double i) const {
    const int n = frame_count();
    // NOTE: fmod keeps huge frame numbers in range (a cast to long would overflow); NaN shows frame 0.
    double k = std::isfinite(i) ? std::fmod(std::floor(i), n) : 0;
    if (k < 0) k += n;
    return frames[std::min(static_cast<std::size_t>(k), frames.size() - 1)];
}

int Font::glyph_index(char c) const {
    const auto p = chars.find(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

double Font::space_advance() const {
    const int i = glyph_index(' ');
    if (i >= 0) return glyphs[static_cast<std::size_t>(i)].advance;
    return line_height * 0.3;
}

namespace {
// Each reader throws json::exception (or std::runtime_error) on a malformed entry.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Sizes and places on a page are far below this; a bigger number is a broken manifest.
constexpr double kMaxTexels = 65536;

// A whole number member in lo..hi (`def` when absent). NOTE: never a plain get<int>(): a number out
// of int's range (1e10) converts with undefined behaviour.
int whole(const json& js, const char* key, int def, double lo, const std::string& what) {
    const auto it = js.find(key);
    if (it == js.end()) return def;
    if (!it->is_number()) throw Bad(what + ": '" + key + "' is not a number");
    const double v = it->get<double>();
    if (!(v >= lo && v <= kMaxTexels) || v != std::floor(v))
        throw Bad(what + ": '" + key + "' is not a whole number of texels in range");
    return static_cast<int>(v);
}

// A rectangle of texels lies wholly on page `page`.
void check_on_page(int page, int x, int y, int w, int h, const std::vector<PageSize>& sizes, const std::string& what) {
    if (page < 0 || page >= static_cast<int>(sizes.size())) throw Bad(what + ": on a page that does not exist");
    const PageSize& p = sizes[static_cast<std::size_t>(page)];
    if (x + w > p.w || y + h > p.h) throw Bad(what + ": lies outside its atlas page");
}

Sprite read_sprite(const std::string& name, const json& js, const std::vector<PageSize>& sizes) {
    Sprite s;
    const std::string what = "sprite " + name;
    s.name = name;
    s.w = whole(js, "w", 1, 1, what);
    s.h = whole(js, "h", 1, 1, what);
    s.xorig = js.value("xorig", 0.0);
    s.yorig = js.value("yorig", 0.0);
    s.texel = js.value("texel", 1.0);
    if (!(s.texel > 0) || s.texel > 64) throw Bad(what + ": bad size");
    for (const auto& f : js.value("frames", json::array())) {
        const Frame fr{whole(f, "page", 0, 0, what),
                       whole(f, "x", 0, 0, what),
                       whole(f, "y", 0, 0, what),
                       whole(f, "w", 0, 0, what),
                       whole(f, "h", 0, 0, what),
                       f.value("ox", 0.0),
                       f.value("oy", 0.0)};
        check_on_page(fr.page, fr.x, fr.y, fr.w, fr.h, sizes, what);
        s.frames.push_back(fr);
    }
    if (s.frames.empty()) s.frames.push_back({});
    return s;
}

Font read_font(const std::string& name, const json& js, const std::vector<PageSize>& sizes) {
    Font f;
    const std::string what = "font " + name;
    f.name = name;
    f.page = whole(js, "page", 0, 0, what);
    f.texel = js.value("texel", 1.0);
    if (!(f.texel > 0) || f.texel > 64) throw Bad(what + ": bad texel scale");
    const double u = 1 / f.texel;  // metrics come in texels; the game lays text out in font units
    f.line_height = js.value("line_height", 0.0) * u;
    f.chars = js.value("chars", std::string());
    for (const auto& g : js.value("glyphs", json::array())) {
        const Glyph gl{whole(g, "x", 0, 0, what),  whole(g, "y", 0, 0, what), whole(g, "w", 0, 0, what),
                       whole(g, "h", 0, 0, what),  g.value("xoff", 0.0) * u,  g.value("yoff", 0.0) * u,
                       g.value("advance", 0.0) * u};
        check_on_page(f.page, gl.x, gl.y, gl.w, gl.h, sizes, what + " glyph");
        f.glyphs.push_back(gl);
    }
    if (f.glyphs.size() != f.chars.size()) throw Bad(what + ": glyphs and chars differ");
    return f;
}

// Each page's size from its file's header; the manifest's page_sizes, when given, must agree. A
// page still on its way has the size the manifest gives (its file is checked when it has come).
std::vector<PageSize> read_page_sizes(const json& m, const std::vector<std::string>& pages) {
    const json listed = m.value("page_sizes", json::array());
    if (!listed.is_array() || (!listed.empty() && listed.size() != pages.size()))
        throw Bad("page_sizes does not list every page");
    std::vector<PageSize> sizes;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        PageSize p;
        std::string why;
        if (!listed.empty() && asset_arrival::on_its_way(pages[i])) {
            const json& pair = listed[i];
            auto side = [&](std::size_t k) {
                const double v = pair.is_array() && pair.size() == 2 && pair[k].is_number() ? pair[k].get<double>() : 0;
                if (!(v >= 1 && v <= page_file::kMaxSide) || v != std::floor(v))
                    throw Bad("page_sizes gives atlas page " + pages[i] + " no usable size");
                return static_cast<int>(v);
            };
            sizes.push_back({side(0), side(1)});
            continue;
        }
        if (!read_page_size(pages[i], p.w, p.h, &why)) throw Bad("atlas page " + why);
        if (!listed.empty() && (listed[i].size() != 2 || listed[i][0] != json(p.w) || listed[i][1] != json(p.h)))
            throw Bad("atlas page " + pages[i] + " is not the size the manifest gives");
        sizes.push_back(p);
    }
    return sizes;
}

Path read_path(const json& js) {
    Path p;
    p.closed = js.value("closed", true);
    p.smooth = js.value("smooth", true);
    for (const auto& pt : js.value("points", json::array()))
        p.points.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
    p.rebuild();
    return p;
}

// A section of the manifest, copied: value() returns a temporary whose items() would dangle.
json section(const json& m, const char* name) {
    json s = m.value(name, json::object());
    if (!s.is_object()) throw Bad(std::string(name) + " is not an object");
    return s;
}
}  // namespace

bool Assets::load(const std::string& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::ifstream in(dir + "/manifest.json", std::ios::binary);
    if (!in) return fail("cannot open " + dir + "/manifest.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot read " + dir + "/manifest.json");
    return load_manifest(text, dir, error);
}

bool Assets::load_manifest(std::string_view text, const std::string& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    json m = json::parse(text, nullptr, false);
    if (m.is_discarded() || !m.is_object()) return fail("manifest.json is not a JSON object");
    // Everything is read into a fresh set first, so a broken manifest leaves this one untouched.
    Assets next;
    next.dir_ = dir;
    try {
        for (const auto& p : m.value("pages", json::array())) next.pages_.push_back(dir + "/" + p.get<std::string>());
        next.page_sizes_ = read_page_sizes(m, next.pages_);
        const std::vector<PageSize>& pages = next.page_sizes_;
        next.early_pages_ = whole(m, "early_pages", 0, 0, "early_pages");
        if (next.early_pages_ > static_cast<int>(pages.size())) throw Bad("early_pages is more than there are pages");
        // An atlas without it may let go of any early page the game screen does not draw.
        next.intro_pages_ = whole(m, "intro_pages", next.early_pages_, 0, "intro_pages");
        if (next.intro_pages_ > next.early_pages_) throw Bad("intro_pages is more than early_pages");
        // An atlas without the field keeps every page for the game screen, as before there were tiers.
        next.game_pages_ = whole(m, "game_pages", static_cast<int>(pages.size()), 0, "game_pages");
        if (next.game_pages_ > static_cast<int>(pages.size())) throw Bad("game_pages is more than there are pages");
        if (next.game_pages_ < next.early_pages_) throw Bad("game_pages is fewer than early_pages");
        // NOTE: bound to names, as items() of the temporary section would dangle in the loop.
        const json sprites = section(m, "sprites"), fonts = section(m, "fonts"), sounds = section(m, "sounds");
        const json paths = section(m, "paths");
        for (const auto& [name, js] : sprites.items()) next.sprites_.emplace(name, read_sprite(name, js, pages));
        for (const auto& [name, js] : fonts.items()) next.fonts_.emplace(name, read_font(name, js, pages));
        for (const auto& [name, js] : sounds.items())
            next.sounds_.emplace(
                name, SoundAsset{name, dir + "/" + js.value("file", std::string()), js.value("length", 0.0), false});
        for (const auto& [name, js] : paths.items()) next.paths_.emplace(name, read_path(js));
    } catch (const std::exception& e) {
        return fail(std::string("manifest.json: ") + e.what());
    }
    *this = std::move(next);
    return true;
}

const Sprite& Assets::sprite(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    missing_.emplace_back(name);
    Sprite s;
    s.name = std::string(name);
    s.placeholder = true;
    s.frames.push_back({});
    return sprites_.emplace(std::string(name), std::move(s)).first->second;
}

const Sprite& Assets::sprite(int asset_number) {
    return sprite(std::to_string(asset_number));
}

const Font& Assets::font(std::string_view name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    missing_.emplace_back(name);
    Font f;
    f.name = std::string(name);
    f.line_height = 32;
    return fonts_.emplace(std::string(name), std::move(f)).first->second;
}

const SoundAsset& Assets::sound(std::string_view name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
    missing_.emplace_back(name);
    return sounds_.emplace(std::string(name), SoundAsset{std::string(name), {}, 0, true}).first->second;
}

const SoundAsset& Assets::sound(int number) {
    return sound(std::to_string(number));
}

const Path& Assets::path(std::string_view name) {
    if (auto it = paths_.find(name); it != paths_.end()) return it->second;
    missing_.emplace_back(name);
    Path p;
    p.points = {{0, 0}};
    p.rebuild();
    return paths_.emplace(std::string(name), std::move(p)).first->second;
}

bool Assets::has_sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() && !it->second.placeholder;
}

bool Assets::has_sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it != sounds_.end() && !it->second.placeholder;
}
