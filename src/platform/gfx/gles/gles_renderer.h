// GlesRenderer: the Renderer on OpenGL ES 3.0. Every sprite, glyph and shape becomes a quad in one
// streamed vertex buffer; a GPU draw call is issued only when the BatchKey (texture, blend,
// program, target, alpha blending, colour mask) changes, a uniform or sampler is set, or the
// buffer fills. The world is drawn into a W x H frame texture through the view, the overlay into a
// screen texture that end_frame copies to the window (and read_frame reads back). The world's draws
// are held back until something else must be drawn, then drawn so that no pixel is shaded under a
// later opaque pixel (gles_batch.cpp: hidden-pixel culling).
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/page_queue.h"
#include "platform/gfx/draw_rules.h"
#include "platform/gfx/gles/draw_state.h"
#include "platform/gfx/gles/gl_program.h"
#include "platform/gfx/renderer.h"

class Window;

class GlesRenderer : public Renderer {
  public:
    // Needs a current GLES 3.0 context. Loads the atlas pages of `assets`; programs come from
    // <shader_dir>/<name>.frag with <shader_dir>/sprite.vert. `window` (may be null) is swapped
    // by end_frame.
    GlesRenderer(const Assets& assets, int w, int h, std::string shader_dir, Window* window = nullptr);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;
    // Pages that failed to load so far (drawn as white); each is also said once on stderr.
    const std::vector<std::string>& page_errors() const { return page_errors_; }
    // Atlas pages on the GPU so far: each loads when first drawn, the first screens' after the
    // first frame, the game screen's after prefetch_game_pages, the others after prefetch_pages.
    int pages_resident() const;
    std::size_t page_bytes_resident() const;  // their RGBA bytes
    // Pages a draw had to wait for (not loaded ahead), how many of them lie beyond the game
    // screen's pages, how many had been released, and the time those waits took.
    struct PageWaits {
        int pages = 0, late = 0, again = 0;
        double ms = 0;
    };
    PageWaits page_waits() const { return drawn_waits_; }
    // Pages let go so far, each time counted: those only the warm-up and the intro draw (the
    // manifest's intro pages) once the game screen had gone a second without drawing them, and
    // those beyond the game screen's once undrawn and unlikely for kIdlePageFrames.
    int pages_released() const;
    static constexpr int kIdlePageFrames = 600;  // ten seconds at 60 fps
    // The bytes of pages a frame's end uploads at most (a page larger than that takes several).
    void set_upload_budget(std::size_t bytes) { upload_budget_ = std::max<std::size_t>(bytes, 1); }

    void begin_world(Colour clear) override;
    void begin_overlay() override;
    void end_frame() override;
    void set_auto_present(bool on) override { auto_present_ = on; }
    void draw_world_frame(double x, double y) override;
    int screen_width() const override { return w_; }
    int screen_height() const override { return h_; }
    void resize(int w, int h) override;
    // The window's framebuffer in pixels (Window::pixel_size) when it differs from the screen's size
    // in points: the screen and the world frame are drawn over all of it, and read back at that size.
    void set_window_pixels(int w, int h);
    bool read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    RenderStats stats() const override { return last_stats_; }
    void set_persistence(double weight) override { persistence_ = weight; }
    void set_frame_capture(bool on) override { capture_ = on; }
    void prefetch_game_pages() override;
    void prefetch_pages() override;
    void prefetch_art(const Sprite& spr, int first, int count) override;
    bool page_resident(int page) const;
    // The world frame is held (made when first drawn into or shown, let go once unused as long as a
    // page would be).
    bool world_frame_held() const { return world_.fbo != 0; }
    // Hidden-pixel culling in the world (on by default); the picture is the same either way.
    void set_hidden_pixel_culling(bool on);

    // Every state drawn so far, once each, in the order first drawn (the warm-up's draws included).
    std::vector<DrawState> drawn_states() const;
    // The warm-up: each state of warm_up_states(lines) not drawn yet is drawn once, with
    // no pixel changed, at the ends of the frames from the next one on, within `budget_ms` of each
    // frame's end (at least one a frame), so that the driver builds its pipeline ahead; the first
    // `dark_frames` frames (counted from the next), which show nothing that moves, may take up to
    // kDarkWarmMs. A line that is not a state, or names a program the shader folder does not hold,
    // is passed over.
    void start_warm_up(std::span<const char* const> lines, double budget_ms = 6, int dark_frames = 0);
    static constexpr double kDarkWarmMs = 100;
    bool warming_up() const { return warm_next_ < warm_.size(); }
    int warm_draws() const { return warm_drawn_; }  // states the warm-up drew so far

    void set_view(const View& v) override;
    const View& view() const override { return view_; }

    void set_blend(Blend b) override { blend_ = b; }
    void set_alpha_blend(bool on) override { alpha_blend_ = on; }
    void set_colour_write(bool r, bool g, bool b, bool a) override { mask_ = colour_mask_bits(r, g, b, a); }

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

    ShaderId shader(std::string_view name) override;
    void set_shader(ShaderId s) override;
    ShaderId current_shader() const override { return shader_; }
    void set_uniform(std::string_view name, float v) override;
    void set_uniform(std::string_view name, std::span<const float> v) override;
    void set_sampler(std::string_view name, const Sprite& spr, double frame) override;
    void set_sampler(std::string_view name, SurfaceId s) override;

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t rgba;  // premultiplied, bytes r g b a
    };
    struct Texture {
        GLuint id = 0;
        int w = 1, h = 1;
        float inv_w = 1, inv_h = 1;
    };
    struct Target {  // an FBO with its colour texture (and a depth buffer for the world frame)
        Texture tex;
        GLuint fbo = 0;
        GLuint depth = 0;
        bool alive = false;
    };
    struct Affine {  // x' = a x + b y + c, y' = d x + e y + f
        float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    };

    // atlas pages (gles_pages.cpp)
    static GLuint make_texture(int w, int h, const void* pixels);
    void start_pages(const Assets& assets);
    GLuint page_texture(int page);                     // uploads the page first when it is not resident yet
    void want_pages(int first, int last);              // decoded ahead, unless resident or an intro page let go
    bool page_usable(int page, PageQueue::Result& r);  // false: broken, said, drawn white
    void upload_page(int page, PageQueue::Result r);   // all at once
    void begin_upload(int page, PageQueue::Result r);  // its rows over the next frames' ends
    std::size_t upload_rows(std::size_t budget);       // up to `budget` bytes of it; the bytes sent
    void pump_pages();  // at a frame's end: up to the budget of decoded pages onto the GPU
    void release_page(int page);
    void release_idle_pages();
    void recycle_driver_scenes();  // before the swap of a frame after something was let go

    // batching (gles_batch.cpp)
    void create_gl_objects();
    Vertex* reserve_quads(const BatchKey& key, int quads);  // flushes when the key changes or it is full
    BatchKey key(int texture) const;
    void flush();        // the pending batch and every held-back world draw onto the GPU
    void flush_batch();  // ends the pending batch; a world batch is only held back
    bool holds_back(const BatchKey& k) const;
    bool world_depth() const;  // the world's target this frame has a depth buffer
    void draw_held_world();
    void apply_state(const BatchKey& k);
    void use_depth(GlProgram& p, float z0, float step);
    void point_attribs(std::size_t offset) const;
    void bind_sampler(int unit, GLuint texture, std::uint8_t cls);  // now, or held back between held world draws
    void bind_target(SurfaceId s);
    const Target& screen_target() const;
    GLuint texture_of(int texture);
    const Texture* texture_info(int page) const;
    GlProgram& program_of(ShaderId s);
    void transform_of(SurfaceId s, float m[9]) const;
    void upload_transform(GlProgram& p, const float m[9]);
    void emit_quad(Vertex* v, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                   float v1, std::uint32_t rgba) const;
    void emit_triangle(Vertex* v, const Point2& a, const Point2& b, const Point2& c, std::uint32_t rgba) const;
    void present_world();
    void persist_world();  // the world just shown blended into the last one shown, then kept
    Target make_target(int w, int h, bool depth = false) const;
    void free_target(Target& t) const;
    void add_depth(Target& t) const;
    void need_world(bool depth);  // makes the world frame (and its depth buffer) when missing
    bool read_target(const Target& t, std::vector<std::uint8_t>& rgba) const;
    static Affine placement(double x, double y, double xs, double ys, double rot);
    // The streamed buffer's next `count` vertices from `v`; their offset.
    std::size_t stream_vertices(const Vertex* v, std::size_t count);
    GlProgram& opaque_pass_program();

    // the states drawn, and the warm-up (gles_warm.cpp)
    struct Drawn {
        std::int16_t program;  // a ShaderId, -1 the plain program, -2 the culling's first pass
        DrawState::Blend blend;
        std::uint8_t mask;
        DrawState::Depth depth;
        DrawState::Target target;
        std::array<std::uint8_t, DrawState::kUnits> tex;
        bool operator==(const Drawn&) const = default;
    };
    std::uint8_t class_of(int texture, GLuint id) const;  // texture: as in BatchKey
    void record_state(const Drawn& s);
    void record_key(const BatchKey& k, GLuint tex0);
    std::string program_name(int program) const;
    GLuint warm_texture(std::uint8_t cls);
    bool warm_draw(const DrawState& s);  // false: not drawn (no such program, or no depth there)
    void warm_step();
    static std::uint32_t pack(Colour c, double alpha);
    // One textured quad: box (x0, y0, x1, y1) in local units placed by `m`, uv (u0, v0, u1, v1).
    void quad(int texture, const Affine& m, const float box[4], const float uv[4], std::uint32_t rgba);
    // The trimmed rectangle of `f` in local art pixels (origin at the sprite's origin) and its uvs.
    bool frame_box(const Sprite& spr, const Frame& f, float box[4], float uv[4]) const;

    int w_, h_;
    std::string shader_dir_;
    Window* window_;
    View view_;
    bool in_overlay_ = false;
    bool auto_present_ = true;
    bool frame_done_ = false;
    Blend blend_ = Blend::normal;
    bool alpha_blend_ = true;
    std::uint8_t mask_ = 0xF;
    ShaderId shader_ = -1;

    std::vector<Texture> pages_;  // id 0 until the page is uploaded
    std::vector<std::string> page_errors_;
    std::unique_ptr<PageQueue> page_queue_;
    int early_pages_ = 0;  // the first screens' pages, fetched after the first frame
    int intro_pages_ = 0;  // the leading ones of those, which may be let go
    int game_pages_ = 0;   // those and the idle game screen's
    PageWaits drawn_waits_;
    int frames_pumped_ = 0;
    std::vector<std::string> page_files_;  // to ask whether one is still on its way
    std::vector<int> page_drawn_;          // the frame each page was last drawn in
    std::vector<bool> page_released_;      // let go at least once
    int releases_ = 0;
    bool let_go_ = false;            // something was let go since the last recycle
    int frame_binds_ = 0;            // targets this frame drew into, one after another
    int peak_binds_ = 0;             // the most of a frame since the last recycle
    Target scratch_;                 // 1 x 1, what the recycle clears
    int likely_frame_ = -1;          // the frame prefetch_pages was last called in
    std::vector<int> wanted_order_;  // prefetch_pages' order, capacity fixed at start
    struct Upload {                  // the page whose rows go up over several frames
        int page = -1;
        GLuint id = 0;
        PageImage image;
        int rows = 0;  // sent so far
    };
    Upload upload_;
    // NOTE: about 1 ms of copying on llvmpipe: a full page goes up over four frames
    std::size_t upload_budget_ = std::size_t{4} << 20;
    int game_next_frame_ = -1;  // the frame prefetch_game_pages was called in; -1 before
    Texture white_;
    Texture clear_;                          // drawn for a page still on its way: nothing shows
    Target world_, screen_;                  // world_ while needed (need_world); screen_ only when headless
    int world_used_ = 0, persist_used_ = 0;  // the frames they were last needed in
    int world_w_ = 1, world_h_ = 1;          // the world frame's size, for when it is made
    Target window_fb_;                       // the window's framebuffer 0, for binding
    // Motion persistence: this frame's weight, and the last frame shown, made when first blended.
    // NOTE: private texture id, far below every surface's
    static constexpr int tex_persist = -0x40000000;
    double persistence_ = 1;
    Target persist_;
    bool persist_live_ = false;     // persist_ holds the world shown last
    bool world_persisted_ = false;  // this frame's world has been blended (once a frame)
    bool windowed_ = false;
    bool window_depth_ = false;  // the window's framebuffer has a depth buffer
    bool world_direct_ = false;  // this frame's world went straight to the screen
    bool capture_ = false;
    bool captured_ = false;  // frame_ holds the last finished frame (windowed capture)
    std::vector<std::uint8_t> frame_;
    std::vector<Target> surfaces_;
    std::vector<SurfaceId> targets_;
    GlProgram plain_;
    GlProgram opaque_;                 // the plain program keeping only fully opaque pixels (the culling's first pass)
    std::vector<GlProgram> programs_;  // game programs, by ShaderId
    std::vector<bool> program_built_;

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    // The world's draws held back for culling, in painter's order, with the uniforms and samplers
    // set between them. Capacities are fixed at start; when one is full the held draws go first.
    struct HeldDraw {
        enum Kind : std::uint8_t { draw, uniform, sampler } kind = draw;
        BatchKey key;            // draw
        std::size_t offset = 0;  // draw: its vertices in the streamed buffer
        int quads = 0;
        float transform[9] = {};
        float z0 = 0;                          // its first quad's depth
        int front_begin = 0, front_count = 0;  // its opaque quads' indices in front_
        ShaderId program = -1;                 // uniform: program, uniform index, floats in held_floats_
        int index = 0, first = 0, count = 0;
        int unit = 0;  // sampler: texture unit and texture, and its class
        GLuint texture = 0;
        std::uint8_t tex_class = 0;
    };
    bool culling_ = true;
    std::vector<HeldDraw> held_;
    std::vector<float> held_floats_;
    GLuint front_ibo_ = 0;                        // the held draws' opaque quads, each draw's front to back
    std::vector<std::uint16_t> front_;            // their indices, capacity fixed at start
    int depth_quads_ = 0;                         // quads given a depth in this frame's world
    int world_quads_ = 0, last_world_quads_ = 0;  // quads drawn into this frame's world, the last one's
    // A world of few quads (the idle main screen has 10) piles up too little for the culling's
    // depth tests to pay: the culling is on in a frame whose last world had this many.
    static constexpr int min_culled_quads = 32;
    bool cull_frame_ = false;
    std::vector<Vertex> verts_;   // pending quads (4 vertices each), capacity fixed at start
    std::size_t vbo_offset_ = 0;  // bytes used in the streamed buffer since it was last orphaned
    BatchKey pending_;
    int pending_quads_ = 0;
    SurfaceId bound_target_ = -2;
    DrawState::Target target_class_ = DrawState::screen;        // of the bound target
    DrawState::Depth depth_pass_ = DrawState::none;             // how the draws now use the depth buffer
    std::array<std::uint8_t, DrawState::kUnits> unit_class_{};  // what units 1.. hold
    static constexpr std::size_t kMaxDrawnStates = 512;         // far more than the game draws (about 60)
    std::vector<Drawn> drawn_;                                  // capacity fixed at start
    std::size_t last_drawn_ = 0;
    std::vector<DrawState> warm_;
    std::size_t warm_next_ = 0;
    double warm_budget_ms_ = 6;
    int warm_from_ = 0;        // the frame the warm-up starts in
    int warm_dark_until_ = 0;  // and the last dark frame
    int warm_drawn_ = 0;
    Target warm_target_, warm_deep_;         // small textures, the second with a depth buffer, while warming up
    std::array<GLuint, 8> warm_textures_{};  // one of each class, while warming up
    int draw_calls_ = 0, quads_ = 0, occluding_ = 0;
    RenderStats last_stats_;
};
