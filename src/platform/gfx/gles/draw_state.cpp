// DrawState lines, the warm-up list's form.
#include "platform/gfx/gles/draw_state.h"

#include <algorithm>

namespace {

// Turns a DrawState into one line of text and back, and widens a list of such lines into the set
// of states to draw ahead. draw_state_line and parse_draw_state share these word tables, so a
// word's position must equal the value of its enumerator in DrawState. warm_up_states parses each
// line and adds the same state on other targets. Nothing is kept between calls.
constexpr std::string_view kBlends[] = {"off", "normal", "add", "multiply", "fade"};
constexpr std::string_view kDepths[] = {"none", "written", "tested"};
constexpr std::string_view kTargets[] = {"screen", "texture", "texture+depth"};

template <std::size_t N>
int index_of(const std::string_view (&names)[N], std::string_view w) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == w) return static_cast<int>(i);
    return -1;
}

// v & (v - 1) clears the lowest set bit: 64 leaves 0, 96 leaves 64. Zero would pass that test too,
// hence v > 0.
bool pot(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

}  // namespace

// kKnown is set even when no other bit is, so a nearest 100 x 100 texture gives 0x10 and not 0,
// which means nothing bound. A linear 256 x 100 one gives 0x13, written "l10".
std::uint8_t texture_class(int w, int h, bool linear) {
    return static_cast<std::uint8_t>(DrawState::kKnown | (linear ? DrawState::kLinear : 0) |
                                     (pot(w) ? DrawState::kPotW : 0) | (pot(h) ? DrawState::kPotH : 0));
}

// The program's name must hold no space, since parse_draw_state splits on them.
std::string draw_state_line(const DrawState& s, int units) {
    std::string out = s.program;
    out += ' ';
    out += kBlends[s.blend];
    out += ' ';
    out += "0123456789abcdef"[s.mask & 0xF];
    out += ' ';
    out += kDepths[s.depth];
    out += ' ';
    out += kTargets[s.target];
    for (int u = 0; u < units && u < DrawState::kUnits; ++u) {
        const std::uint8_t c = s.tex[static_cast<std::size_t>(u)];
        out += ' ';
        if (!(c & DrawState::kKnown)) {
            out += '-';
            continue;
        }
        out += c & DrawState::kLinear ? 'l' : 'n';
        out += c & DrawState::kPotW ? '1' : '0';
        out += c & DrawState::kPotH ? '1' : '0';
    }
    return out;
}

std::vector<DrawState> warm_up_states(std::span<const char* const> lines) {
    std::vector<DrawState> out;
    const auto add = [&out](const DrawState& s) {
        // Variants of one line often equal another line's state; each is kept once, in order of
        // first appearance.
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    for (const char* line : lines) {
        DrawState s;
        if (!line || !parse_draw_state(line, s)) continue;
        add(s);
        // s, already added, is reused for its variant: "tested texture+depth" also gives the
        // screen, "none texture" also gives texture+depth, and "none screen" adds nothing.
        if (s.depth != DrawState::none) {
            s.target = s.target == DrawState::screen ? DrawState::deep_texture : DrawState::screen;
            add(s);
        } else if (s.target != DrawState::screen) {
            s.target = s.target == DrawState::texture ? DrawState::deep_texture : DrawState::texture;
            add(s);
        }
    }
    return out;
}

bool parse_draw_state(std::string_view line, DrawState& s) {
    std::vector<std::string_view> w;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) w.push_back(line.substr(i, j - i));
        i = j;
    }
    if (w.size() < 5 || w.size() > 5 + DrawState::kUnits) return false;
    // Filled apart from s, so a refused line leaves the caller's state as it was.
    DrawState d;
    d.program = std::string(w[0]);
    const int b = index_of(kBlends, w[1]), dp = index_of(kDepths, w[3]), t = index_of(kTargets, w[4]);
    const std::string_view hex = "0123456789abcdef";
    if (b < 0 || dp < 0 || t < 0 || w[2].size() != 1 || hex.find(w[2][0]) == std::string_view::npos) return false;
    d.blend = static_cast<DrawState::Blend>(b);
    d.mask = static_cast<std::uint8_t>(hex.find(w[2][0]));
    d.depth = static_cast<DrawState::Depth>(dp);
    d.target = static_cast<DrawState::Target>(t);
    for (std::size_t u = 5; u < w.size(); ++u) {
        const std::string_view c = w[u];
        std::uint8_t& k = d.tex[u - 5];
        // The unit stays 0, as do units the line doesn't mention.
        if (c == "-") continue;
        if (c.size() != 3 || (c[0] != 'l' && c[0] != 'n') || (c[1] != '0' && c[1] != '1') ||
            (c[2] != '0' && c[2] != '1'))
            return false;
        k = static_cast<std::uint8_t>(DrawState::kKnown | (c[0] == 'l' ? DrawState::kLinear : 0) |
                                      (c[1] == '1' ? DrawState::kPotW : 0) | (c[2] == '1' ? DrawState::kPotH : 0));
    }
    s = std::move(d);
    return true;
}
