// DrawState: what the GL driver builds a fragment pipeline for. Mesa's software rasteriser compiles
// one for each program in each of these states at the first draw (10-100 ms each), so a frenzy's
// first seconds stall on them; the renderer records the states it draws and can draw each state of
// a list once ahead (GlesRenderer::start_warm_up), changing no pixel.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DrawState {
    static constexpr int kUnits = 4;  // texture units a program samples at most
    // The program by name: "sprite", "sprite/opaque" (the culling's first pass) or a game program.
    std::string program;
    enum Blend : std::uint8_t { off, normal, add, multiply, fade } blend = normal;  // fade: constant alpha
    std::uint8_t mask = 0xF;  // colour write mask, bit 0 red .. bit 3 alpha
    enum Depth : std::uint8_t { none, written, tested } depth = none;
    // A texture with a depth buffer is a target of its own: the driver builds another pipeline for
    // it even with the depth test off (the world frame has one once a frame culled into it).
    enum Target : std::uint8_t { screen, texture, deep_texture } target = screen;
    // Per unit the program samples: what the driver builds the sampling for. 0: nothing bound;
    // otherwise kKnown | kLinear (else nearest and repeating) | kPotW | kPotH.
    std::array<std::uint8_t, kUnits> tex{};
    static constexpr std::uint8_t kKnown = 0x10, kLinear = 1, kPotW = 2, kPotH = 4;

    bool operator==(const DrawState&) const = default;
};

// The class of a w x h texture, linear (and clamped) or nearest (and repeating).
std::uint8_t texture_class(int w, int h, bool linear);

// One line: "<program> <blend> <mask hex> <depth> <target> <unit 0> [<unit 1> ...]", e.g.
// "sprite normal f tested texture+depth l01" (targets: screen, texture, texture+depth); a unit is
// "-" or n|l then the two powers of two (0 or 1).
std::string draw_state_line(const DrawState& s, int units);
// False for a line that is not one.
bool parse_draw_state(std::string_view line, DrawState& s);

// The states the warm-up draws for `lines`: each line's state, and the same on the other targets a
// draw of the world may meet: one that uses the depth buffer (only the world's culled draws do) on
// the screen and in a texture with a depth buffer, as the world is drawn onto the screen or into its
// frame as the game asks; one into a texture in a texture with and without a depth buffer (the world
// frame gets one at its first culled frame). Lines that are not states are left out.
std::vector<DrawState> warm_up_states(std::span<const char* const> lines);
