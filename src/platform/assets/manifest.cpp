// Loads the baker's manifest; unknown names turn into placeholders so the game never crashes on art.
#include "platform/assets/manifest.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

using nlohmann::json;

const Frame& Sprite::frame(double i) const {
    const int n = frame_count();
    long k = static_cast<long>(std::floor(i)) % n;
    if (k < 0) k += n;
    return frames[static_cast<std::size_t>(k)];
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

bool Assets::load(const std::string& dir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::ifstream in(dir + "/manifest.json");
    if (!in) return fail("cannot open " + dir + "/manifest.json");
    json m = json::parse(in, nullptr, false);
    if (m.is_discarded() || !m.is_object()) return fail("manifest.json is not a JSON object");
    dir_ = dir;
    try {
        for (const auto& p : m.value("pages", json::array())) pages_.push_back(dir + "/" + p.get<std::string>());
        const json sprites_js = m.value("sprites", json::object());  // NOTE: items() of a temporary dangles
        for (const auto& [name, js] : sprites_js.items()) {
            Sprite s;
            s.name = name;
            s.w = js.value("w", 1);
            s.h = js.value("h", 1);
            s.xorig = js.value("xorig", 0.0);
            s.yorig = js.value("yorig", 0.0);
            s.texel = js.value("texel", 1.0);
            for (const auto& f : js.value("frames", json::array()))
                s.frames.push_back({f.value("page", 0), f.value("x", 0), f.value("y", 0), f.value("w", 0),
                                    f.value("h", 0), f.value("ox", 0.0), f.value("oy", 0.0)});
            if (s.frames.empty()) s.frames.push_back({});
            sprites_.emplace(name, std::move(s));
        }
        const json fonts_js = m.value("fonts", json::object());  // NOTE: items() of a temporary dangles
        for (const auto& [name, js] : fonts_js.items()) {
            Font f;
            f.name = name;
            f.page = js.value("page", 0);
            f.line_height = js.value("line_height", 0.0);
            f.chars = js.value("chars", std::string());
            for (const auto& g : js.value("glyphs", json::array()))
                f.glyphs.push_back({g.value("x", 0), g.value("y", 0), g.value("w", 0), g.value("h", 0),
                                    g.value("xoff", 0.0), g.value("yoff", 0.0), g.value("advance", 0.0)});
            if (f.glyphs.size() != f.chars.size()) return fail("font " + name + ": glyphs and chars differ");
            fonts_.emplace(name, std::move(f));
        }
        const json sounds_js = m.value("sounds", json::object());  // NOTE: items() of a temporary dangles
        for (const auto& [name, js] : sounds_js.items())
            sounds_.emplace(name, SoundAsset{name, dir + "/" + js.value("file", std::string()),
                                             js.value("length", 0.0), false});
        const json paths_js = m.value("paths", json::object());  // NOTE: items() of a temporary dangles
        for (const auto& [name, js] : paths_js.items()) {
            Path p;
            p.closed = js.value("closed", true);
            p.smooth = js.value("smooth", true);
            for (const auto& pt : js.value("points", json::array()))
                p.points.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
            p.rebuild();
            paths_.emplace(name, std::move(p));
        }
    } catch (const json::exception& e) {
        return fail(std::string("manifest.json: ") + e.what());
    }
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

const Sprite& Assets::sprite(int asset_number) { return sprite(std::to_string(asset_number)); }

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

const SoundAsset& Assets::sound(int number) { return sound(std::to_string(number)); }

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
