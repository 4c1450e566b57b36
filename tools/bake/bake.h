// The asset baker: every sprite, font, sound and path the game names, drawn and synthesised here,
// deterministically. Art files add SpriteSpecs, sound files add SoundSpecs; main.cpp renders them,
// packs the atlas pages, encodes the sounds and writes manifest.json (src/platform/assets/manifest.h).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bake {

// Draws frame `frame` of a sprite onto a transparent w x h canvas (art pixels, already scaled to
// the stored texel resolution by the caller: draw in art pixels).
using DrawFn = std::function<void(cairo_t* cr, int frame, int w, int h)>;

struct SpriteSpec {
    std::string name;  // "sEyeball", or an asset number such as "19"
    int frames = 1;
    int w = 0, h = 0;  // frame size in art pixels
    double xorig = 0, yorig = 0;
    DrawFn draw;
    double texel = 1;      // texels per art pixel: 0.5 stores big soft art at half resolution
    bool trim = true;      // trim transparent borders on the atlas (false for shader-sampled art)
    bool extrude = false;  // a tile drawn edge to edge: its pad on the page repeats its edge texels
};

// Fills `out` with `frames` samples per channel; `rate` is 44100.
struct Pcm {
    int rate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved, -1..1
    double seconds() const { return rate > 0 && channels > 0 ? double(samples.size()) / channels / rate : 0; }
};
using SynthFn = std::function<Pcm()>;

struct SoundSpec {
    std::string name;  // "sndTip", or a sound number such as "16"
    SynthFn make;
    bool loop = false;  // a seamless loop: the encoder must keep the exact length
    // Work that must not overlap anything else (the speech engine keeps global state and draws on
    // the process's one rand()): run on one thread before the parallel jobs start.
    std::function<void()> prepare;
};

// A font as fontconfig names it (family and style), and the Debian package that installs it.
struct FontSource {
    const char* family;
    const char* style;
    const char* package;
};

struct FontSpec {
    std::string name;    // "ZOQfont", "ZOQsmallfont", "ZOQsharefont", "fontImpact"
    std::string chars;   // the character set, in glyph order
    FontSource font;     // the font the glyphs are rendered in
    double size = 64;    // pixel size
    double outline = 0;  // dark outline width in pixels (0: none)
    std::uint32_t fill = 0xFFFFFF;
    std::uint32_t line = 0x1A1A1A;
    double texel = 1;  // texels per pixel of `size`: a font drawn large is baked finer
};

struct PathSpec {
    std::string name;
    bool closed = true, smooth = true;
    std::vector<std::pair<double, double>> points;
};

struct Catalogue {
    std::vector<SpriteSpec> sprites;
    std::vector<SoundSpec> sounds;
    std::vector<FontSpec> fonts;
    std::vector<PathSpec> paths;
};

// Each art or sound file adds its part of the catalogue. Names must be unique across all of them.
void add_character_art(Catalogue& c);    // eyeball, lids, mouth, skins, accessories (art_character.cpp)
void add_screen_art(Catalogue& c);       // icons, shop, share, progress, intro, backgrounds (art_screens.cpp)
void add_effect_art(Catalogue& c);       // clips, apparitions, props, stickers (art_effects.cpp)
void add_fonts_and_paths(Catalogue& c);  // the sprite fonts, fontImpact, pathText, sCross (fonts.cpp)
void add_sounds(Catalogue& c);           // music, shouts, screams, cues, voice lines (sound_*.cpp)

}  // namespace bake
