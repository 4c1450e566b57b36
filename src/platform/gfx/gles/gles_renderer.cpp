// GlesRenderer: set-up, the frame, off-screen images and programs. Drawing is in gles_draw.cpp,
// batching in gles_batch.cpp. All textures hold premultiplied alpha.
#include "platform/gfx/gles/gles_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "platform/sdl/window.h"

GLuint GlesRenderer::make_texture(int w, int h, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GlesRenderer::GlesRenderer(const Assets& assets, int w, int h, std::string shader_dir, Window* window)
    : w_(std::max(w, 1)), h_(std::max(h, 1)), shader_dir_(std::move(shader_dir)), window_(window) {
    view_ = {0, 0, double(w_), double(h_), 0};
    create_gl_objects();
    start_pages(assets);
    windowed_ = window_ && !window_->headless();
    window_fb_.tex.w = w_, window_fb_.tex.h = h_;
    world_w_ = w_, world_h_ = h_;
    if (!windowed_) screen_ = make_target(w_, h_, true);
    if (windowed_) {
        GLint bits = 0;
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        window_depth_ = glGetError() == GL_NO_ERROR && bits >= 16;
    }
    plain_ = build_program("sprite", shader_dir_ + "/sprite.vert", shader_dir_ + "/sprite.frag");
}

GlesRenderer::~GlesRenderer() {
    page_queue_.reset();
    if (upload_.id) glDeleteTextures(1, &upload_.id);
    for (auto& t : pages_)
        if (t.id && t.id != white_.id) glDeleteTextures(1, &t.id);
    for (auto& s : surfaces_) free_target(s);
    free_target(world_);
    free_target(screen_);
    free_target(persist_);
    free_target(warm_target_);
    free_target(warm_deep_);
    for (GLuint id : warm_textures_)
        if (id) glDeleteTextures(1, &id);
    free_target(scratch_);
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &clear_.id);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(plain_.id);
    if (opaque_.id) glDeleteProgram(opaque_.id);
    glDeleteBuffers(1, &front_ibo_);
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

GlesRenderer::Target GlesRenderer::make_target(int w, int h, bool depth) const {
    Target t;
    t.tex.w = std::clamp(w, 1, 4096), t.tex.h = std::clamp(h, 1, 4096);  // NOTE: bad sizes stay cheap
    t.tex.inv_w = 1.0f / static_cast<float>(t.tex.w), t.tex.inv_h = 1.0f / static_cast<float>(t.tex.h);
    t.tex.id = make_texture(t.tex.w, t.tex.h, nullptr);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex.id, 0);
    if (depth) add_depth(t);
    glColorMask(1, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    t.alive = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return t;
}

// Binds the target's framebuffer.
void GlesRenderer::add_depth(Target& t) const {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.tex.w, t.tex.h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

// The world frame is made the first time something draws into it or shows it (a frenzy's post
// pass), its depth buffer the first time a frame drawn into it culls: the idle main screen draws
// straight onto the window and needs neither, some 4.6 MiB the driver would otherwise hold.
void GlesRenderer::need_world(bool depth) {
    world_used_ = frames_pumped_;
    if (world_.fbo && (world_.depth || !depth)) return;
    if (!world_.fbo) world_ = make_target(world_w_, world_h_);
    if (depth && !world_.depth) add_depth(world_);
    bound_target_ = -2;  // the world's framebuffer is bound now
}

void GlesRenderer::free_target(Target& t) const {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.tex.id) glDeleteTextures(1, &t.tex.id);
    t = {};
}

// ---- frame ----
void GlesRenderer::begin_world(Colour clear) {
    flush();
    draw_calls_ = quads_ = occluding_ = 0;
    targets_.clear();
    in_overlay_ = false;
    world_direct_ = auto_present_;
    world_persisted_ = false;
    depth_quads_ = 0;
    cull_frame_ = culling_ && last_world_quads_ >= min_culled_quads;
    if (cull_frame_ && !world_direct_) need_world(true);
    bound_target_ = -2;
    bind_target(-1);
    glColorMask(1, 1, 1, 1);
    glClearColor(colour_r(clear) / 255.0f, colour_g(clear) / 255.0f, colour_b(clear) / 255.0f, 1);
    glClear(world_depth() ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

bool GlesRenderer::world_depth() const {
    if (!world_direct_) return world_.depth != 0;
    return windowed_ ? window_depth_ : screen_.depth != 0;
}

void GlesRenderer::present_world() {
    need_world(false);
    const BatchKey k{BatchKey::tex_world, Blend::normal, -1, -1, false, 0xF};
    Vertex* v = reserve_quads(k, 1);
    emit_quad(v, Affine{}, 0, 0, float(w_), float(h_), 0, 0, 1, 1, 0xFFFFFFFFu);
    flush();
}

void GlesRenderer::begin_overlay() {
    flush();
    targets_.clear();
    in_overlay_ = true;
    bound_target_ = -2;
    if (world_direct_) {
        persist_world();  // already on the screen
    } else if (auto_present_) {
        present_world();
        persist_world();
    } else {  // the game presents it itself (draw_world_frame); start from black, not the last frame
        bind_target(-1);
        glColorMask(1, 1, 1, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

// Motion persistence, on the world alone: once the world is on the screen and before anything of
// the overlay is, it becomes weight x itself + (1 - weight) x the last world shown (one blended
// quad) and is copied for the next frame (one blit). The overlay (the counter, buttons, pages)
// then goes on crisp. A frame shown as drawn leaves the copy stale, so the next blended frame
// starts from itself.
void GlesRenderer::persist_world() {
    if (world_persisted_) return;
    world_persisted_ = true;
    const double weight = std::clamp(persistence_, 0.0, 1.0);
    if (!(weight < 1)) {  // NaN too
        persistence_ = 1;
        persist_live_ = false;
        return;
    }
    persistence_ = weight;  // what apply_state blends with
    flush();
    persist_used_ = frames_pumped_;
    const Target& shown = screen_target();
    const int pw = shown.tex.w, ph = shown.tex.h;
    if (persist_.fbo && (persist_.tex.w != pw || persist_.tex.h != ph)) free_target(persist_);
    if (!persist_.fbo) persist_ = make_target(pw, ph), persist_live_ = false;
    bound_target_ = -2;
    if (persist_live_) {
        const bool overlay = in_overlay_;
        in_overlay_ = true;  // the quad is in screen pixels
        Vertex* v = reserve_quads(BatchKey{tex_persist, Blend::normal, -1, -1, true, 0xF}, 1);
        const float top = windowed_ ? 1.0f : 0.0f;  // the window's copy has its bottom row first
        emit_quad(v, Affine{}, 0, 0, float(w_), float(h_), 0, top, 1, 1 - top, 0xFFFFFFFFu);
        flush();
        in_overlay_ = overlay;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, persist_.fbo);
    glBlitFramebuffer(0, 0, pw, ph, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++frame_binds_;
    bound_target_ = -2;
    persist_live_ = persist_.alive;
    persistence_ = 1;
}

void GlesRenderer::end_frame() {
    flush();
    targets_.clear();
    bound_target_ = -2;
    // A frame whose world never reached the screen leaves nothing to blend the next one with.
    if (!world_persisted_) persist_live_ = false;
    world_persisted_ = false;
    persistence_ = 1;
    if (windowed_ && capture_) {
        captured_ = read_target(window_fb_, frame_);
        const int rows = window_fb_.tex.h;
        const std::size_t row = static_cast<std::size_t>(window_fb_.tex.w) * 4;
        for (int y = 0; captured_ && y < rows / 2; ++y)  // the window's rows run bottom-up
            std::swap_ranges(frame_.begin() + static_cast<long>(row * static_cast<std::size_t>(y)),
                             frame_.begin() + static_cast<long>(row * static_cast<std::size_t>(y + 1)),
                             frame_.begin() + static_cast<long>(row * static_cast<std::size_t>(rows - 1 - y)));
    }
    recycle_driver_scenes();
    if (window_) window_->swap();
    pump_pages();
    warm_step();
    // The world frame (with its depth buffer) and the last frame's copy go too once unused as long
    // as a page would: the idle game screen draws on the window; either is made again when needed,
    // and neither is shown before it is drawn into again.
    if (world_.fbo && frames_pumped_ - world_used_ >= kIdlePageFrames) free_target(world_), let_go_ = true;
    if (persist_.fbo && frames_pumped_ - persist_used_ >= kIdlePageFrames)
        free_target(persist_), persist_live_ = false, let_go_ = true;
    // NOTE: an offscreen swap does nothing, and a driver that is never flushed keeps queueing the
    // frames' commands: memory would climb for as long as nothing else (a read-back) flushes it.
    if (!windowed_) glFlush();
    last_stats_ = {draw_calls_, quads_, occluding_};
    last_world_quads_ = world_quads_;
    world_quads_ = 0;
    draw_calls_ = quads_ = occluding_ = 0;
    in_overlay_ = false;
    frame_done_ = true;
}

// NOTE: with auto-present on when the frame began, the world went to the screen directly and the
// frame texture still holds the last world drawn with auto-present off.
void GlesRenderer::draw_world_frame(double x, double y) {
    if (!in_overlay_ && targets_.empty()) return;  // the world frame cannot be drawn into itself
    need_world(false);                             // never drawn: it shows clear, as it always did
    Vertex* v = reserve_quads(key(BatchKey::tex_world), 1);
    emit_quad(v, Affine{}, float(x), float(y), float(x + w_), float(y + h_), 0, 0, 1, 1, 0xFFFFFFFFu);
    if (in_overlay_ && targets_.empty() && !world_direct_) persist_world();  // the game's own presentation
}

void GlesRenderer::resize(int w, int h) {
    flush();
    w_ = std::max(w, 1), h_ = std::max(h, 1);
    free_target(world_);
    free_target(screen_);
    free_target(persist_);
    persist_live_ = false;
    world_w_ = w_, world_h_ = h_;
    if (!windowed_) screen_ = make_target(w_, h_, true);
    window_fb_.tex.w = w_, window_fb_.tex.h = h_;
    captured_ = false;
    view_.w = w_, view_.h = h_;
    bound_target_ = -2;
    frame_done_ = false;
}

void GlesRenderer::set_window_pixels(int w, int h) {
    w = std::clamp(w, 1, 4096), h = std::clamp(h, 1, 4096);
    if (w == window_fb_.tex.w && h == window_fb_.tex.h) return;
    flush();
    window_fb_.tex.w = w, window_fb_.tex.h = h;
    // The world frame too: the post pass copies it to the window texel for pixel.
    free_target(world_);
    free_target(persist_);
    persist_live_ = false;
    world_w_ = w, world_h_ = h;
    captured_ = false;  // a frame read back at the old size
    bound_target_ = -2;
}

bool GlesRenderer::read_target(const Target& t, std::vector<std::uint8_t>& rgba) const {
    if (!t.fbo && &t != &window_fb_) return false;
    rgba.resize(static_cast<std::size_t>(t.tex.w) * static_cast<std::size_t>(t.tex.h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.tex.w, t.tex.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlesRenderer::read_frame(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (!frame_done_) return false;
    flush();
    bound_target_ = -2;
    if (windowed_) {
        capture_ = true;  // NOTE: without set_frame_capture the first request only starts capturing
        if (!captured_) return false;
        rgba = frame_;
    } else if (!read_target(screen_, rgba)) {
        return false;
    }
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen shows opaque
    w = windowed_ ? window_fb_.tex.w : w_, h = windowed_ ? window_fb_.tex.h : h_;
    return true;
}

void GlesRenderer::set_view(const View& v) {
    if (pending_quads_ > 0 && pending_.target == -1 && !in_overlay_) flush_batch();
    view_ = v;
}
