// The character's shared geometry: the face silhouette, the lid edges per lid frame and the mouth
// outlines per mouth frame, in skin-image pixels relative to the eye centre (skin pixel 256, 320;
// y down). Every character sprite is drawn from these so lids, shading, shadows and teeth line up.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bake.h"
#include "paint.h"

namespace bake::chr {

inline constexpr double kCx = 256, kCy = 320;  // eye centre inside the 512 x 512 skin image
inline constexpr double kBallR = 175;          // the eyeball sphere's radius in skin pixels
inline constexpr double kLidR = 184;           // the lids' outer radius (they wrap the ball)
inline constexpr double kCornerX = 150;        // the eye corners, where the lid edges meet
inline constexpr double kMouthY = 138;         // mouth centre below the eye centre
inline constexpr int kLidFrames = 14;
inline constexpr int kMouthFrames = 66;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied), 0..1
};

using paint::clamp01;
double smooth(double e0, double e1, double x);  // smoothstep
using paint::lerp;
double hash01(int x, int y, std::uint32_t seed);       // 0..1 per lattice point
double noise(double x, double y, std::uint32_t seed);  // value noise 0..1
double fbm(double x, double y, std::uint32_t seed, int octaves = 4);

// A texel of a texture-coordinate map (the lids, the mouth): u and v in 0..1 to 12 bits each, their
// top 8 bits in red and green and their low 4 in blue (u's above v's). At 8 bits alone the skin
// jumps a whole texel between neighbouring pixels; the game decodes each texel before mixing any.
Rgba map_texel(double u, double v, double a);

// Fills the canvas pixel by pixel: fn gets art coordinates of a pixel centre and the art size of
// one stored pixel, and returns its straight colour. Works at any texel scale the caller set.
void pixels(cairo_t* cr, int w, int h, const std::function<Rgba(double x, double y, double px)>& fn);

// Adds an ellipse turned by `turn` radians to the current path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn = 0);

// Signed distance (negative inside) to the face silhouette: a rounded triangle joined with the
// lid circle, relative to the eye centre.
double face_sdf(double dx, double dy);
// Adds the face's rounded triangle (relative to the eye centre), grown by `grow`, to the path;
// with `disc` also the lid circle (the filled union is close to the silhouette).
void face_path(cairo_t* cr, double grow, bool disc = true);

// Draws `art` (origin at the eye centre, which is canvas point (ox, oy)) only outside the face and
// its outline, as if behind the head. Call with the canvas' own transform (no translation yet).
void draw_behind_face(cairo_t* cr, int w, int h, double ox, double oy, const std::function<void(cairo_t*)>& art);

// Lid edges at lid frame n (0 closed .. 10 rest .. 13 widest), y of the edge at column dx.
double top_edge(double n, double dx);
double bot_edge(double n, double dx);
// Where the top lid's skin actually ends: closes the seam where the lids meet.
double top_cover(double n, double dx);

// One mouth outline: upper lip and lower lip points from the left corner to the right corner
// (relative to the mouth centre), plus the teeth and tongue sizes.
struct Mouth {
    std::vector<double> x, yu, yl;
    double teeth_up = 0, teeth_lo = 0, tongue = 0;
    double half_width() const { return x.empty() ? 0 : x.back(); }
    double open() const;  // largest lip gap
};
Mouth mouth_frame(int frame);  // frames 0..5 pure shapes, 6..65 in-betweens of the 15 pairs
void mouth_path(cairo_t* cr, const Mouth& m, double ox, double oy);  // closed outline at (ox, oy)

// The character's sprite families, one file each.
void add_eye_art(Catalogue& c);    // eyeball, reflection sphere, images the eye shader samples
void add_lid_art(Catalogue& c);    // back plate, lids, their shading and shadows
void add_mouth_art(Catalogue& c);  // mouth map, mouth shading, teeth
void add_skin_art(Catalogue& c);   // the eight skin textures
void add_stuff_art(Catalogue& c);  // accessories and the flat triangle
void add_mask_art(Catalogue& c);   // the hacker mask and the YOLO overlay

}  // namespace bake::chr
