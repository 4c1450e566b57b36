// Renderer: every drawing operation the game uses, as one small interface. Backends: gles/ (the
// real GPU, batched into one streamed vertex buffer) and recording/ (keeps the calls for tests).
//
// A frame: begin_world(clear) -> world drawing through the camera view into the W x H world frame
// -> begin_overlay() (the world frame is presented first unless auto-present is off) -> overlay
// drawing in screen pixels -> end_frame(). Off-screen images can be drawn into at any time between
// set_target() and reset_target(). Angles are degrees counter-clockwise, y runs downward.
//
// Colours and alpha: every texture (atlas pages, off-screen images, the world frame) holds
// premultiplied alpha, and drawing writes premultiplied colour. Blends: normal = src + dst(1 - srcA);
// add = src + dst; multiply = src * dst + dst(1 - srcA) (destination alpha kept). With alpha
// blending off the source replaces the target whole; the colour write mask applies to drawing,
// never to clear_target. Saved PNGs are straight alpha.
//
// Contract for game shader programs (src/shaders/<name>.frag, GLSL ES "#version 300 es"
// as the file's first line, linked with the shared sprite.vert):
//   in vec2 v_uv;            texture coordinates of the drawn quad on its texture (0..1, v down:
//                            row 0 of every texture, surfaces included, is the picture's top)
//   in vec4 v_colour;        tint x alpha, premultiplied (rgb already multiplied by alpha); the
//                            same on every corner, so `flat in vec4 v_colour;` works too (cheaper)
//   uniform sampler2D u_tex; the texture being drawn (a sprite's atlas page, an off-screen image or
//                            the world frame), texture unit 0, premultiplied
//   out vec4 o_colour;       premultiplied result (any name works: it is the only output)
//   Parameters: any `float`, `float x[N]`, `vec2`, `vec3`, `vec4` uniform, set by set_uniform with
//   that many floats (a float array of 3 may be declared `vec3` or `float[3]`). A TexRect passes as
//   4 floats: left, top, right, bottom. Uniforms keep their values until set again.
//   Second textures: every other `sampler2D` uniform; the renderer gives each its own unit (1, 2, ...
//   in the driver's order) when the program links; set_sampler binds a page or image to it.
//   To read straight colour from a premultiplied texel t (e.g. a texture-coordinate map): t.rgb / t.a.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/manifest.h"
#include "platform/gfx/colour.h"

enum class Blend : std::uint8_t { normal, add, multiply };
enum class HAlign : std::uint8_t { left, centre, right };
enum class VAlign : std::uint8_t { top, middle, bottom };

using SurfaceId = int;  // an off-screen image; -1 is none
using ShaderId = int;   // a shader program; -1 is none (the plain sprite program)

struct Point2 {
    double x, y;
};

// Where a frame lies on its atlas page in texture coordinates (0..1), for shaders.
struct TexRect {
    double left, top, right, bottom;
};

struct View {
    double x = 0, y = 0;  // top-left of the camera view in the world
    double w = 0, h = 0;  // size of the view (also the size of the world frame)
    double angle = 0;     // degrees; the picture is shown turned counter-clockwise by this
};

struct RenderStats {
    int draw_calls = 0;  // GPU draw calls of the last finished frame
    int quads = 0;       // sprites, glyphs and shapes of the last finished frame (as quads:
                         // a circle is 32, a fan two triangles per quad)
    int occluding = 0;   // of the draw calls, those drawn under the hidden-pixel culling (GLES)
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // ---- frame ----
    // Starts the frame: clears the world frame with `clear` and draws the world through the view.
    virtual void begin_world(Colour clear) = 0;
    // Switches to screen pixels; presents the world frame first while auto-present is on.
    virtual void begin_overlay() = 0;
    // Finishes and shows the frame.
    virtual void end_frame() = 0;
    // Auto-present: while off, the game draws the world frame itself (draw_world_frame).
    virtual void set_auto_present(bool on) = 0;
    // Draws the finished world frame with its top-left at (x, y) in the current space.
    // NOTE: turn auto-present off before begin_world: while it is on as a frame begins, the world
    // may go straight to the screen and the frame image keeps an older picture.
    virtual void draw_world_frame(double x, double y) = 0;
    // Screen size in pixels (the overlay space) and the world frame size.
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;
    virtual void resize(int w, int h) = 0;
    // Reads the last finished frame as RGBA rows top-down; false when nothing was drawn yet.
    virtual bool read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) = 0;
    // A backend showing frames in a window keeps a copy of each for read_frame only while this is
    // on (a full read-back per frame); headless and recording backends can always read.
    virtual void set_frame_capture(bool on) { (void)on; }
    // The game scene is next: a backend that loads a page when it is first drawn begins loading,
    // in the background, the pages its idle screen and first tap draw from.
    virtual void prefetch_game_pages() {}
    // Every atlas page will be wanted soon (the frenzy, a page or a skin beyond the first screen's):
    // such a backend begins loading all the others in the background now.
    virtual void prefetch_pages() {}
    // Frames `first` .. `first + count - 1` of `spr` (count -1: to its end) will be drawn soon (the
    // worn skin's art as the game scene comes): their pages load in the background now.
    virtual void prefetch_art(const Sprite& spr, int first, int count) { (void)spr, (void)first, (void)count; }
    virtual RenderStats stats() const = 0;
    // Motion persistence: the world being drawn is shown as `weight` of itself over (1 - weight)
    // of the last world shown, rounded as a blend into an RGBA8 target rounds it; the overlay is
    // drawn crisp over the blend. Set it before begin_overlay (the world is blended when it reaches
    // the screen). It holds for this frame only: end_frame sets it back to 1 (the frame as drawn).
    // The first blended frame after one shown as drawn, a resize or discard_surfaces starts from
    // itself, never from a stale picture. Backends that show no pixels only keep the weight.
    virtual void set_persistence(double weight) = 0;

    // ---- camera ----
    virtual void set_view(const View& v) = 0;
    virtual const View& view() const = 0;

    // ---- state ----
    virtual void set_blend(Blend b) = 0;
    virtual void set_alpha_blend(bool on) = 0;  // off: source pixels replace the target whole
    virtual void set_colour_write(bool r, bool g, bool b, bool a) = 0;

    // ---- sprites ----
    // Frame `frame` (wrapped) of `spr` with its origin at (x, y), scaled (negative mirrors),
    // rotated, tinted and faded.
    virtual void draw_sprite(const Sprite& spr, double frame, double x, double y, double xscale = 1, double yscale = 1,
                             double rot = 0, Colour tint = c_white, double alpha = 1) = 0;
    // The part (left, top, w, h) of a frame, in art pixels, with that part's top-left at (x, y).
    virtual void draw_sprite_part(const Sprite& spr, double frame, double left, double top, double w, double h,
                                  double x, double y, double xscale = 1, double yscale = 1, Colour tint = c_white,
                                  double alpha = 1) = 0;
    // A frame repeated in both directions over the whole current view, its grid through (x, y).
    virtual void draw_sprite_tiled(const Sprite& spr, double frame, double x, double y, double xscale = 1,
                                   double yscale = 1, Colour tint = c_white, double alpha = 1) = 0;
    virtual TexRect sprite_uvs(const Sprite& spr, double frame) const = 0;

    // ---- shapes ----
    virtual void draw_rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha = 1) = 0;
    virtual void draw_circle(double x, double y, double r, Colour c, double alpha = 1) = 0;  // 64 sides
    // Triangles given as a fan: pts[0] is the centre, then the rim points in order.
    virtual void draw_triangle_fan(std::span<const Point2> pts, Colour c, double alpha = 1) = 0;
    // Independent triangles, three points each.
    virtual void draw_triangles(std::span<const Point2> pts, Colour c, double alpha = 1) = 0;

    // ---- text ----
    // "#" breaks lines; characters outside the font's set are drawn as spaces.
    virtual void draw_text(const Font& font, double x, double y, std::string_view text, double xscale = 1,
                           double yscale = 1, double rot = 0, Colour c = c_white, double alpha = 1,
                           HAlign h = HAlign::left, VAlign v = VAlign::top) = 0;
    virtual double text_width(const Font& font, std::string_view text) const = 0;   // at scale 1
    virtual double text_height(const Font& font, std::string_view text) const = 0;  // at scale 1

    // ---- off-screen images ----
    virtual SurfaceId surface_create(int w, int h) = 0;
    virtual bool surface_exists(SurfaceId s) const = 0;  // false once freed or discarded
    virtual void surface_free(SurfaceId s) = 0;
    virtual int surface_width(SurfaceId s) const = 0;
    virtual int surface_height(SurfaceId s) const = 0;
    // Drawing goes into `s` (in its own pixels, no camera) until reset_target(); targets nest.
    virtual void set_target(SurfaceId s) = 0;
    virtual void reset_target() = 0;
    virtual void clear_target(Colour c, double alpha) = 0;  // clears the current target
    virtual void draw_surface(SurfaceId s, double x, double y, double xscale = 1, double yscale = 1, double rot = 0,
                              Colour tint = c_white, double alpha = 1) = 0;
    // The image as a PNG (straight alpha), appended to `png`; false when there is no such image.
    virtual bool surface_png(SurfaceId s, std::string& png) = 0;
    // Simulates the platform dropping every off-screen image (as phones do when the app pauses).
    virtual void discard_surfaces() = 0;

    // ---- shaders ----
    // The program called `name` (src/shaders/<name>.frag); compiled on first use. A program
    // that fails to compile stops the game with the file, line and driver message.
    virtual ShaderId shader(std::string_view name) = 0;
    virtual void set_shader(ShaderId s) = 0;  // -1: back to plain drawing
    virtual ShaderId current_shader() const = 0;
    virtual void set_uniform(std::string_view name, float v) = 0;
    virtual void set_uniform(std::string_view name, std::span<const float> v) = 0;
    // The second texture of the current program: a sprite frame's page, or an off-screen image.
    virtual void set_sampler(std::string_view name, const Sprite& spr, double frame) = 0;
    virtual void set_sampler(std::string_view name, SurfaceId s) = 0;
};
