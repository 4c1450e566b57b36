// The character's layers, shared by every drawing of it (the main character, the skin previews,
// the share picture): the eye through shader_eye, the lid shadows, and the two shared images (the
// skin image through shader_texmap and the lux image multiplied over it).
#pragma once
#include "platform/gfx/renderer.h"

struct Game;
struct CharacterFields;

inline constexpr const char* kShaderEye = "shader_eye";
inline constexpr const char* kShaderTexmap = "shader_texmap";
inline constexpr const char* kShaderMapfill = "shader_mapfill";  // draws a map sprite into the skin image
inline constexpr int kSkinImageSize = 512;
inline constexpr int kLuxImageSize = 256;

// Scale of the reflection sphere: 2/pi as wide as the eyeball is high.
double sphere_scale(Game& g, double scale);
// Scale of the 512-unit skin images (and the lid, mouth and accessory sprites) for eyeball scale.
double image_scale(Game& g, double scale);
// Lid frame (0..13) of a lid position.
int lid_frame(double position);

// Sets shader_eye's parameters from the character's eye fields (the program must be current).
void set_eye_uniforms(Game& g, const CharacterFields& c);
// Back plate, reflection sphere and eyeball at (x, y), turned by `rot` as a whole: the eye of the
// character.
void draw_eye(Game& g, const CharacterFields& c, double x, double y, Colour back_tint, Colour ball_tint,
              double rot = 0);
// Both lid shadows at (x, y) for lid frames tn and bn.
void draw_lid_shadows(Game& g, double x, double y, double k, int tn, int bn, double rot = 0);

// Redraws the lux image: lid and mouth shading on opaque white.
void fill_lux_image(Game& g, SurfaceId lux, int tn, int bn, int mf);
// Redraws the skin image: both lids mirrored as the shape, the mouth's coordinates inside it. With
// `mouth_shape` the mouth also adds to the shape (the share picture draws it so).
void fill_skin_image(Game& g, SurfaceId skin, int tn, int bn, int mf, bool mouth_shape = false);
// Draws the skin image through shader_texmap and the lux image over it, pixel (256, 320) at (x, y),
// both turned by `rot` about that pixel.
void draw_skin_images(Game& g, const CharacterFields& c, SurfaceId skin, SurfaceId lux, double x, double y, double k,
                      double rot = 0);
