// The batcher: pending quads live in a fixed CPU array; a flush streams them into the vertex
// buffer (unsynchronised writes into fresh space, the buffer orphaned when it fills) and issues one
// indexed draw with the state of the pending BatchKey.
#include <cmath>
#include <cstring>

#include "platform/gfx/gles/gles_renderer.h"

namespace {
constexpr int max_batch_quads = 16384;  // 65536 vertices: the reach of 16-bit indices
constexpr std::size_t vbo_bytes = std::size_t{8} << 20;
// Occluding batches: each quad lies this much nearer (in clip space) than the one drawn before it,
// eight steps of a 24-bit depth buffer; a frame's world can give depths to this many quads.
constexpr float depth_step = 1.0f / (1 << 20);
constexpr int max_depth_quads = 2 << 20;
// Fewer quads than this gain less from the front-to-back pass than it costs.
constexpr int min_occluding_quads = 8;
}  // namespace

void GlesRenderer::create_gl_objects() {
    verts_.resize(static_cast<std::size_t>(max_batch_quads) * 4);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes), nullptr, GL_STREAM_DRAW);
    std::vector<std::uint16_t> idx(static_cast<std::size_t>(max_batch_quads) * 6);
    for (int q = 0; q < max_batch_quads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t six[6] = {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                      std::uint16_t(b + 3), b};
        std::memcpy(&idx[static_cast<std::size_t>(q) * 6], six, sizeof six);
    }
    front_.reserve(idx.size());
    glGenBuffers(1, &front_ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, front_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), nullptr, GL_STREAM_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const std::uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &white_.id);
    glBindTexture(GL_TEXTURE_2D, white_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
}

BatchKey GlesRenderer::key(int texture) const {
    return {texture, blend_, shader_, targets_.empty() ? -1 : targets_.back(), alpha_blend_, mask_};
}

GlesRenderer::Vertex* GlesRenderer::reserve_quads(const BatchKey& k, int quads) {
    if (pending_quads_ > 0 && (!(k == pending_) || pending_quads_ + quads > max_batch_quads)) flush();
    pending_ = k;
    Vertex* v = verts_.data() + static_cast<std::size_t>(pending_quads_) * 4;
    pending_quads_ += quads;
    quads_ += quads;
    return v;
}

GLuint GlesRenderer::texture_of(int t) {
    if (t >= 0) return page_texture(t);
    if (t == BatchKey::tex_world) return world_.tex.id;
    if (t <= BatchKey::tex_surface(0)) {
        const SurfaceId s = -3 - t;
        return surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)].tex.id : white_.id;
    }
    return white_.id;
}

const GlesRenderer::Texture* GlesRenderer::texture_info(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? &pages_[static_cast<std::size_t>(page)] : nullptr;
}

void GlesRenderer::bind_target(SurfaceId s) {
    if (s == bound_target_) return;
    bound_target_ = s;
    const Target& t = s >= 0 && surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)]
                      : in_overlay_ || world_direct_ ? screen_target()
                                                     : world_;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.tex.w, t.tex.h);
}

const GlesRenderer::Target& GlesRenderer::screen_target() const {
    return windowed_ ? window_fb_ : screen_;
}

GlProgram& GlesRenderer::program_of(ShaderId s) {
    if (s < 0 || s >= static_cast<int>(programs_.size())) return plain_;
    auto i = static_cast<std::size_t>(s);
    if (!program_built_[i]) {
        const std::string name = programs_[i].name;
        programs_[i] = build_program(name, shader_dir_ + "/sprite.vert", shader_dir_ + "/" + name + ".frag");
        program_built_[i] = true;
    }
    return programs_[i];
}

// Space to clip space. Every target is drawn with row 0 at the bottom of GL's window space, so
// textures made by drawing have their top row first, like the atlas pages loaded from PNG.
void GlesRenderer::upload_transform(GlProgram& p) {
    const SurfaceId s = bound_target_;
    double tw = w_, th = h_;
    if (s >= 0 && surface_exists(s)) tw = surfaces_[static_cast<std::size_t>(s)].tex.w, th = surfaces_[static_cast<std::size_t>(s)].tex.h;
    double a = 2 / tw, b = 0, c = -1, d = 0, e = 2 / th, f = -1;
    if (s < 0 && !in_overlay_) {  // world: through the view, turned about the frame centre
        const double rad = view_.angle * 3.14159265358979323846 / 180.0, cs = std::cos(rad), sn = std::sin(rad);
        const double kx = view_.w > 0 ? w_ / view_.w : 1, ky = view_.h > 0 ? h_ / view_.h : 1;
        const double cx = view_.x + view_.w / 2, cy = view_.y + view_.h / 2;
        // frame = (W/2, H/2) + k * R * (p - centre), R = [cs sn; -sn cs]
        const double ra = kx * cs, rb = kx * sn, rd = -ky * sn, re = ky * cs;
        const double rc = w_ / 2.0 - ra * cx - rb * cy, rf = h_ / 2.0 - rd * cx - re * cy;
        a = 2 / tw * ra, b = 2 / tw * rb, c = 2 / tw * rc - 1;
        d = 2 / th * rd, e = 2 / th * re, f = 2 / th * rf - 1;
    }
    if (s < 0 && windowed_ && (in_overlay_ || world_direct_)) d = -d, e = -e, f = -f;  // the window: row 0 on top
    const float m[9] = {float(a), float(d), 0, float(b), float(e), 0, float(c), float(f), 1};
    if (std::memcmp(p.transform, m, sizeof m) == 0) return;
    std::memcpy(p.transform, m, sizeof m);
    glUniformMatrix3fv(p.u_transform, 1, GL_FALSE, m);
}

void GlesRenderer::apply_state(const BatchKey& k) {
    bind_target(k.target);
    GlProgram& p = program_of(k.shader);
    glUseProgram(p.id);
    upload_transform(p);
    glBindTexture(GL_TEXTURE_2D, texture_of(k.texture));
    if (!k.alpha_blend) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (k.blend) {
            case Blend::normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case Blend::add: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case Blend::multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
        }
    }
    glColorMask(k.colour_mask & 1, k.colour_mask & 2, k.colour_mask & 4, k.colour_mask & 8);
}

void GlesRenderer::flush() {
    if (pending_quads_ == 0) return;
    apply_state(pending_);
    const std::size_t bytes = static_cast<std::size_t>(pending_quads_) * 4 * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vbo_offset_ + bytes > vbo_bytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes), nullptr, GL_STREAM_DRAW);
        vbo_offset_ = 0;
    }
#ifdef __EMSCRIPTEN__
    // WebGL maps no buffers: the vertices are copied in.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vbo_offset_), static_cast<GLsizeiptr>(bytes), verts_.data());
    const bool dst = true;
#else
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(vbo_offset_), static_cast<GLsizeiptr>(bytes),
                                 GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (dst) {
        std::memcpy(dst, verts_.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
#endif
    const auto base = reinterpret_cast<const char*>(vbo_offset_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, base + 8);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 16);
    if (dst && occludes(pending_)) draw_occluding();
    else if (dst) glDrawElements(GL_TRIANGLES, pending_quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
    vbo_offset_ += bytes;
    ++draw_calls_;
    pending_quads_ = 0;
}

// A batch of plain sprites blended normally into the world frame hides under its opaque pixels
// whatever it drew before them (the pop-ups pile up many deep). Such a batch is drawn twice, with
// depths that grow nearer quad by quad: first its opaque quads front to back, writing only their
// fully opaque pixels (unblended: an opaque pixel blends to itself) and those pixels' depths; then
// every quad in order, blended, only where nothing nearer was written. Both passes draw the same
// vertices, so each pixel ends exactly as the painter's order leaves it, and the rasteriser drops
// the hidden pixels before it samples the texture.
bool GlesRenderer::occludes(const BatchKey& k) const {
    return k.shader < 0 && k.texture >= 0 && k.blend == Blend::normal && k.alpha_blend && k.colour_mask == 0xF &&
           k.target < 0 && bound_target_ == -1 && !in_overlay_ && world_depth() &&
           pending_quads_ >= min_occluding_quads && depth_quads_ + pending_quads_ <= max_depth_quads;
}

void GlesRenderer::draw_occluding() {
    front_.clear();
    for (int q = pending_quads_ - 1; q >= 0; --q) {
        if (verts_[static_cast<std::size_t>(q) * 4].rgba >> 24 != 255) continue;  // faded: opaque nowhere
        const auto b = static_cast<std::uint16_t>(q * 4);
        front_.insert(front_.end(), {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                     std::uint16_t(b + 3), b});
    }
    if (front_.empty()) {
        glDrawElements(GL_TRIANGLES, pending_quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
        return;
    }
    const float z0 = 1.0f - depth_step * float(depth_quads_ + 1);
    depth_quads_ += pending_quads_;
    if (!opaque_.id)
        opaque_ = build_program("sprite", shader_dir_ + "/sprite.vert", shader_dir_ + "/sprite.frag", "#define OPAQUE_ONLY");
    glEnable(GL_DEPTH_TEST);
    glUseProgram(opaque_.id);
    upload_transform(opaque_);
    glUniform1f(opaque_.u_depth, z0);
    glUniform1f(opaque_.u_depth_step, depth_step);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, front_ibo_);
    const auto bytes = static_cast<GLsizeiptr>(front_.size() * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, front_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(front_.size()), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glUseProgram(plain_.id);
    glUniform1f(plain_.u_depth, z0);
    glUniform1f(plain_.u_depth_step, depth_step);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, pending_quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
    glDepthMask(GL_TRUE);
    glUniform1f(plain_.u_depth, 0);
    glUniform1f(plain_.u_depth_step, 0);
    glDisable(GL_DEPTH_TEST);
    ++occluding_;
}

void GlesRenderer::emit_quad(Vertex* v, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
                             float u1, float v1, std::uint32_t rgba) const {
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        v[i] = {m.a * xs[i] + m.b * ys[i] + m.c, m.d * xs[i] + m.e * ys[i] + m.f, us[i], vs[i], rgba};
}

void GlesRenderer::emit_triangle(Vertex* v, const Point2& a, const Point2& b, const Point2& c, std::uint32_t rgba) const {
    v[0] = {float(a.x), float(a.y), 0.5f, 0.5f, rgba};
    v[1] = {float(b.x), float(b.y), 0.5f, 0.5f, rgba};
    v[2] = {float(c.x), float(c.y), 0.5f, 0.5f, rgba};
    v[3] = v[2];
}
