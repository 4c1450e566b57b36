// RecordingRenderer: a Renderer that draws nothing and keeps every call as a plain struct, for
// tests. It tracks what the GPU backend tracks (surfaces, targets, view, auto-present, shader
// uniforms) and counts draw calls with the same batching rules (draw_rules.h), so a test can ask
// "was sEyeball drawn at the centre through shader_eye with the multiply blend?".
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/draw_rules.h"
#include "platform/gfx/renderer.h"

struct DrawCommand {
    enum class Op : std::uint8_t {
        begin_world,
        begin_overlay,
        end_frame,
        draw_world_frame,
        sprite,
        sprite_part,
        sprite_tiled,
        rectangle,
        circle,
        triangle_fan,
        triangles,
        text,
        surface,
        clear_target,
        set_target,
        reset_target,
        set_shader,
        set_uniform,
        set_sampler,
        set_blend,
        set_alpha_blend,
        set_colour_write,
        set_view,
        surface_png,
    };
    Op op = Op::sprite;
    std::string sprite;  // sprite name; font name for text; uniform or sampler name
    double frame = 0;
    double x = 0, y = 0;    // position; rectangle: first corner; circle: centre
    double x2 = 0, y2 = 0;  // rectangle: second corner; circle: x2 = radius
    double part_left = 0, part_top = 0, part_w = 0, part_h = 0;
    double xscale = 1, yscale = 1, rot = 0;
    Colour tint = c_white;  // tint, shape colour, text colour, clear colour
    double alpha = 1;
    Blend blend = Blend::normal;
    bool alpha_blend = true;
    std::uint8_t colour_mask = 0xF;
    ShaderId shader = -1;
    std::string shader_name;  // empty for the plain program
    SurfaceId target = -1;    // where the drawing went (-1: world frame or screen)
    bool overlay = false;     // drawn in screen pixels (after begin_overlay) rather than the world
    SurfaceId surface = -1;   // draw_surface / set_target / set_sampler / save: the image concerned
    std::string text;         // text
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    std::vector<Point2> points;
    std::vector<float> values;                           // set_uniform
    std::map<std::string, std::vector<float>> uniforms;  // the current program's uniforms at a draw
    bool is_draw() const;
};

class RecordingRenderer : public Renderer {
  public:
    explicit RecordingRenderer(int w = 600, int h = 1000);

    // ---- what tests read ----
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    // Keeps only the frame being drawn (each begin_world forgets the one before), so a long run that
    // draws through this backend stays flat in memory; tests that look across frames leave it off.
    void keep_last_frame_only(bool on) { last_frame_only_ = on; }
    // Drawing commands (sprites, shapes, text, surfaces, the world frame) whose sprite/font is `name`.
    std::vector<const DrawCommand*> find(std::string_view name) const;
    std::vector<const DrawCommand*> find(DrawCommand::Op op) const;
    const DrawCommand* first(std::string_view name) const;  // nullptr when never drawn
    const DrawCommand* last(std::string_view name) const;
    int count(std::string_view name) const { return static_cast<int>(find(name).size()); }
    // Text commands whose text contains `needle`.
    std::vector<const DrawCommand*> find_text(std::string_view needle) const;
    bool auto_present() const { return auto_present_; }
    SurfaceId current_target() const { return targets_.empty() ? -1 : targets_.back(); }
    Blend blend() const { return blend_; }
    // Page sizes for sprite_uvs; by default those `assets` read from the page files.
    void set_page_size(int page, int w, int h);
    void use_pages_of(const Assets& assets);
    std::string shader_name(ShaderId s) const;

    // ---- Renderer ----
    void begin_world(Colour clear) override;
    void begin_overlay() override;
    void end_frame() override;
    void set_auto_present(bool on) override { auto_present_ = on; }
    void draw_world_frame(double x, double y) override;
    int screen_width() const override { return w_; }
    int screen_height() const override { return h_; }
    void resize(int w, int h) override;
    bool read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    RenderStats stats() const override { return last_stats_; }
    void set_persistence(double weight) override { persistence_ = weight; }
    // The motion persistence weight the last finished frame was shown with (1: as drawn).
    double shown_persistence() const { return shown_persistence_; }

    void set_view(const View& v) override;
    const View& view() const override { return view_; }

    void set_blend(Blend b) override;
    void set_alpha_blend(bool on) override;
    void set_colour_write(bool r, bool g, bool b, bool a) override;

    void draw_sprite(const Sprite& spr, double frame, double x, double y, double xscale, double yscale, double rot,
                     Colour tint, double alpha) override;
    void draw_sprite_part(const Sprite& spr, double frame, double left, double top, double w, double h, double x,
                          double y, double xscale, double yscale, Colour tint, double alpha) override;
    void draw_sprite_tiled(const Sprite& spr, double frame, double x, double y, double xscale, double yscale,
                           Colour tint, double alpha) override;
    TexRect sprite_uvs(const Sprite& spr, double frame) const override;

    void draw_rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha) override;
    void draw_circle(double x, double y, double r, Colour c, double alpha) override;
    void draw_triangle_fan(std::span<const Point2> pts, Colour c, double alpha) override;
    void draw_triangles(std::span<const Point2> pts, Colour c, double alpha) override;

    void draw_text(const Font& font, double x, double y, std::string_view text, double xscale, double yscale,
                   double rot, Colour c, double alpha, HAlign h, VAlign v) override;
    double text_width(const Font& font, std::string_view text) const override;
    double text_height(const Font& font, std::string_view text) const override;

    SurfaceId surface_create(int w, int h) override;
    bool surface_exists(SurfaceId s) const override;
    void surface_free(SurfaceId s) override;
    int surface_width(SurfaceId s) const override;
    int surface_height(SurfaceId s) const override;
    void set_target(SurfaceId s) override;
    void reset_target() override;
    void clear_target(Colour c, double alpha) override;
    void draw_surface(SurfaceId s, double x, double y, double xscale, double yscale, double rot, Colour tint,
                      double alpha) override;
    bool surface_png(SurfaceId s, std::string& png) override;
    void discard_surfaces() override;
    // Off-screen images made and not yet freed (or discarded): what the GPU would hold.
    int surfaces_alive() const;

    ShaderId shader(std::string_view name) override;
    void set_shader(ShaderId s) override;
    ShaderId current_shader() const override { return shader_; }
    void set_uniform(std::string_view name, float v) override;
    void set_uniform(std::string_view name, std::span<const float> v) override;
    void set_sampler(std::string_view name, const Sprite& spr, double frame) override;
    void set_sampler(std::string_view name, SurfaceId s) override;

  private:
    struct SurfaceInfo {
        int w = 0, h = 0;
        bool alive = false;
    };
    DrawCommand& record(DrawCommand::Op op);
    DrawCommand& record_draw(DrawCommand::Op op, int texture, long quads);
    void break_batch() { have_batch_ = false; }

    int w_, h_;
    View view_;
    bool in_overlay_ = false;
    bool auto_present_ = true;
    bool world_direct_ = false;  // auto-present was on as the frame began: the world needs no copy
    bool drawn_ = false;
    int frames_ = 0;
    Blend blend_ = Blend::normal;
    bool alpha_blend_ = true;
    std::uint8_t mask_ = 0xF;
    ShaderId shader_ = -1;
    std::vector<std::string> shader_names_;
    std::vector<std::map<std::string, std::vector<float>>> uniforms_;
    std::vector<SurfaceInfo> surfaces_;
    std::vector<SurfaceId> targets_;
    std::map<int, std::pair<int, int>> page_sizes_;
    std::vector<DrawCommand> commands_;
    bool last_frame_only_ = false;
    BatchKey batch_;
    bool have_batch_ = false;
    int calls_ = 0, quads_ = 0;
    RenderStats last_stats_;
    double persistence_ = 1, shown_persistence_ = 1;
};
