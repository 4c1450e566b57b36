// GlesRenderer: off-screen images (FBOs) and game programs with their uniforms and samplers.
#include <algorithm>

#include "platform/gfx/gles/gles_renderer.h"
#include "platform/gfx/png_encode.h"

// ---- off-screen images ----
SurfaceId GlesRenderer::surface_create(int w, int h) {
    // Pending drawing goes out first, because making the new target may change which framebuffer
    // is bound. The -2 matches neither the frame (-1) nor a surface id (0 and up), so the
    // remembered binding no longer counts as current.
    flush();
    bound_target_ = -2;
    surfaces_.push_back(make_target(w, h));
    // The id is the index of the slot just added. Freeing or discarding images leaves the slots in
    // place, so the ids of other images do not shift.
    return static_cast<SurfaceId>(surfaces_.size() - 1);
}

bool GlesRenderer::surface_exists(SurfaceId s) const {
    return s >= 0 && s < static_cast<int>(surfaces_.size()) && surfaces_[static_cast<std::size_t>(s)].alive;
}

void GlesRenderer::surface_free(SurfaceId s) {
    if (!surface_exists(s)) return;
    // Batched quads may still sample this image or draw into it, so they must be issued before its
    // GL objects go.
    flush();
    // Removes the id wherever it sits in the target stack, even if it was pushed more than once,
    // so drawing falls back to the next target that is left.
    std::erase(targets_, s);
    free_target(surfaces_[static_cast<std::size_t>(s)]);
    bound_target_ = -2;
}

int GlesRenderer::surface_width(SurfaceId s) const {
    return surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)].tex.w : 0;
}

int GlesRenderer::surface_height(SurfaceId s) const {
    return surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)].tex.h : 0;
}

void GlesRenderer::set_target(SurfaceId s) {
    if (surface_exists(s)) targets_.push_back(s);
}

void GlesRenderer::reset_target() {
    if (!targets_.empty()) targets_.pop_back();
}

void GlesRenderer::clear_target(Colour c, double alpha) {
    flush();
    // Unlike a draw, which waits in the batch, a clear acts at once, so the right framebuffer has
    // to be bound here. An empty stack means -1, the frame itself.
    bind_target(targets_.empty() ? -1 : targets_.back());
    const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    // glClear obeys the colour mask, so all channels are opened first; otherwise a mask set for
    // drawing would leave some of them uncleared.
    glColorMask(1, 1, 1, 1);
    // The clear colour is premultiplied like all texture content: a red of 255 at alpha 0.5 is
    // written as red 0.5, alpha 0.5.
    glClearColor(colour_r(c) / 255.0f * a, colour_g(c) / 255.0f * a, colour_b(c) / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::draw_surface(SurfaceId s, double x, double y, double xscale, double yscale, double rot, Colour tint,
                                double alpha) {
    if (!surface_exists(s) || (!targets_.empty() && targets_.back() == s)) return;
    const Texture& t = surfaces_[static_cast<std::size_t>(s)].tex;
    const float box[4] = {0, 0, float(t.w), float(t.h)}, uv[4] = {0, 0, 1, 1};
    quad(BatchKey::tex_surface(s), placement(x, y, xscale, yscale, rot), box, uv, pack(tint, alpha));
}

bool GlesRenderer::surface_png(SurfaceId s, std::string& png) {
    if (!surface_exists(s)) return false;
    flush();
    bound_target_ = -2;
    const Target& t = surfaces_[static_cast<std::size_t>(s)];
    std::vector<std::uint8_t> px;
    if (!read_target(t, px)) return false;
    for (std::size_t i = 0; i < px.size(); i += 4) {  // back to straight alpha for the file
        const unsigned a = px[i + 3];
        for (int c = 0; c < 3; ++c)
            px[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
    }
    return png_encode(px.data(), t.tex.w, t.tex.h, png);
}

void GlesRenderer::discard_surfaces() {
    flush();
    for (auto& s : surfaces_) free_target(s);
    persist_live_ = false;  // the last frame shown went with them
    targets_.clear();
    bound_target_ = -2;
}

// ---- programs ----
ShaderId GlesRenderer::shader(std::string_view name) {
    for (std::size_t i = 0; i < programs_.size(); ++i)
        if (programs_[i].name == name) return static_cast<ShaderId>(i);
    GlProgram p;
    p.name = std::string(name);
    programs_.push_back(std::move(p));
    // Kept in step with programs_, one flag per program under the same index, and added before
    // program_of needs it.
    program_built_.push_back(false);
    const auto id = static_cast<ShaderId>(programs_.size() - 1);
    program_of(id);  // compiled now, so a broken program stops the game at its first use
    return id;
}

void GlesRenderer::set_shader(ShaderId s) {
    shader_ = s >= 0 && s < static_cast<int>(programs_.size()) ? s : -1;
}

void GlesRenderer::set_uniform(std::string_view name, float v) {
    set_uniform(name, std::span<const float>(&v, 1));
}

// NOTE: every uniform or sampler call ends the batch, known name or not, as the recorder counts it.
// Between held-back world draws, a uniform or sampler is held back too, to be set in its turn.
void GlesRenderer::set_uniform(std::string_view name, std::span<const float> v) {
    flush_batch();
    if (shader_ < 0) return;
    GlProgram& p = program_of(shader_);
    const GlUniform* u = p.find(name);
    if (!u || v.empty()) return;
    // Drawing the held list when either buffer is full keeps the appends below within the reserved
    // storage. If that leaves the list empty, the value is set directly instead.
    if (held_floats_.size() + v.size() > held_floats_.capacity() || held_.size() == held_.capacity()) draw_held_world();
    if (held_.empty()) {
        glUseProgram(p.id);
        p.set(*u, v.data(), v.size());
        return;
    }
    HeldDraw d;
    d.kind = HeldDraw::uniform;
    d.program = shader_;
    // Stored as an index, as the program is, so the entry does not depend on an address inside a
    // vector that may grow.
    d.index = static_cast<int>(u - p.uniforms.data());
    d.first = static_cast<int>(held_floats_.size());
    d.count = static_cast<int>(v.size());
    held_floats_.insert(held_floats_.end(), v.begin(), v.end());
    held_.push_back(d);
}

void GlesRenderer::bind_sampler(int unit, GLuint texture, std::uint8_t cls) {
    if (held_.size() == held_.capacity()) draw_held_world();
    if (held_.empty()) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(GL_TEXTURE0);
        if (unit < DrawState::kUnits) unit_class_[static_cast<std::size_t>(unit)] = cls;
        return;
    }
    HeldDraw d;
    d.kind = HeldDraw::sampler;
    d.unit = unit;
    d.texture = texture;
    d.tex_class = cls;
    held_.push_back(d);
}

void GlesRenderer::set_sampler(std::string_view name, const Sprite& spr, double frame) {
    flush_batch();
    if (shader_ < 0 || spr.placeholder) return;
    const GlUniform* u = program_of(shader_).find(name);
    if (!u || u->unit < 1) return;
    const int page = spr.frame(frame).page;
    const GLuint id = texture_of(page);
    bind_sampler(u->unit, id, class_of(page, id));
}

void GlesRenderer::set_sampler(std::string_view name, SurfaceId s) {
    flush_batch();
    if (shader_ < 0 || !surface_exists(s)) return;
    const GlUniform* u = program_of(shader_).find(name);
    if (!u || u->unit < 1) return;
    const GLuint id = texture_of(BatchKey::tex_surface(s));
    bind_sampler(u->unit, id, class_of(BatchKey::tex_surface(s), id));
}
