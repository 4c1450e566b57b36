// The batcher: pending quads live in a fixed CPU array; a flush streams them into the vertex
// buffer (unsynchronised writes into fresh space, the buffer orphaned when it fills) and issues one
// indexed draw with the state of the pending BatchKey.
#include <cmath>
#include <cstring>

#include "platform/gfx/gles/gles_renderer.h"

namespace {
constexpr int max_batch_quads = 16384;  // 65536 vertices: the reach of 16-bit indices
// The streamed buffer holds one full batch, and about 18 frames of the worst frenzy (1411 quads,
// 110 KiB), so it is orphaned seldom; a larger one is only resident memory.
constexpr std::size_t vbo_bytes = std::size_t{2} << 20;
// Culling: each quad lies this much nearer (in clip space) than the one drawn before it, eight
// steps of a 24-bit depth buffer; a frame's world can give depths to this many quads.
constexpr float depth_step = 1.0f / (1 << 20);
constexpr int max_depth_quads = 2 << 20;
// Held-back draws, uniforms and samplers, and their floats, at the most; when either is full the
// held draws are drawn, and culling starts afresh over the ones after them.
constexpr std::size_t max_held = 2048;
constexpr std::size_t max_held_floats = 8192;
}  // namespace

void GlesRenderer::create_gl_objects() {
    static_assert(vbo_bytes >= std::size_t{max_batch_quads} * 4 * sizeof(Vertex), "a full batch must fit");
    verts_.resize(static_cast<std::size_t>(max_batch_quads) * 4);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes), nullptr, GL_STREAM_DRAW);
    std::vector<std::uint16_t> idx(static_cast<std::size_t>(max_batch_quads) * 6);
    for (int q = 0; q < max_batch_quads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t six[6] = {
            b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2), std::uint16_t(b + 3), b};
        std::memcpy(&idx[static_cast<std::size_t>(q) * 6], six, sizeof six);
    }
    front_.reserve(idx.size());
    drawn_.reserve(kMaxDrawnStates);
    held_.reserve(max_held);
    held_floats_.reserve(max_held_floats);
    glGenBuffers(1, &front_ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, front_ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(front_.capacity() * 2), nullptr, GL_STREAM_DRAW);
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
    const std::uint32_t clear = 0;
    glGenTextures(1, &clear_.id);
    glBindTexture(GL_TEXTURE_2D, clear_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &clear);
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
    if (pending_quads_ > 0 && (!(k == pending_) || pending_quads_ + quads > max_batch_quads)) flush_batch();
    pending_ = k;
    Vertex* v = verts_.data() + static_cast<std::size_t>(pending_quads_) * 4;
    pending_quads_ += quads;
    quads_ += quads;
    return v;
}

GLuint GlesRenderer::texture_of(int t) {
    if (t >= 0) return page_texture(t);
    if (t == BatchKey::tex_world) return world_.tex.id;
    if (t == tex_persist) return persist_.tex.id;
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
    const bool world = !(s >= 0 && surface_exists(s)) && !in_overlay_ && !world_direct_;
    if (world) need_world(false);
    bound_target_ = s;
    const Target& t = s >= 0 && surface_exists(s) ? surfaces_[static_cast<std::size_t>(s)]
                      : world                     ? world_
                                                  : screen_target();
    target_class_ = &t == &screen_target() ? DrawState::screen : t.depth ? DrawState::deep_texture : DrawState::texture;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.tex.w, t.tex.h);
    ++frame_binds_;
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
void GlesRenderer::transform_of(SurfaceId s, float m[9]) const {
    double tw = w_, th = h_;
    if (s >= 0 && surface_exists(s))
        tw = surfaces_[static_cast<std::size_t>(s)].tex.w, th = surfaces_[static_cast<std::size_t>(s)].tex.h;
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
    const float out[9] = {float(a), float(d), 0, float(b), float(e), 0, float(c), float(f), 1};
    std::memcpy(m, out, sizeof out);
}

void GlesRenderer::upload_transform(GlProgram& p, const float m[9]) {
    if (std::memcmp(p.transform, m, sizeof p.transform) == 0) return;
    std::memcpy(p.transform, m, sizeof p.transform);
    glUniformMatrix3fv(p.u_transform, 1, GL_FALSE, m);
}

void GlesRenderer::use_depth(GlProgram& p, float z0, float step) {
    if (p.depth[0] == z0 && p.depth[1] == step) return;
    p.depth[0] = z0, p.depth[1] = step;
    glUniform1f(p.u_depth, z0);
    glUniform1f(p.u_depth_step, step);
}

void GlesRenderer::apply_state(const BatchKey& k) {
    bind_target(k.target);
    GlProgram& p = program_of(k.shader);
    glUseProgram(p.id);
    const GLuint tex = texture_of(k.texture);
    glBindTexture(GL_TEXTURE_2D, tex);
    record_key(k, tex);
    if (!k.alpha_blend) {
        glDisable(GL_BLEND);
    } else if (k.texture == tex_persist) {  // the last frame shown, over this one by its share
        glEnable(GL_BLEND);
        glBlendColor(0, 0, 0, static_cast<float>(1 - persistence_));
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    } else {
        glEnable(GL_BLEND);
        switch (k.blend) {
            case Blend::normal:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::add:
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::multiply:
                glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
        }
    }
    glColorMask(k.colour_mask & 1, k.colour_mask & 2, k.colour_mask & 4, k.colour_mask & 8);
}

void GlesRenderer::point_attribs(std::size_t offset) const {
    // NOTE: GL takes a buffer offset as a pointer; each is made from the whole number, since adding
    // to a pointer made from 0 is undefined behaviour.
    const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
}

void GlesRenderer::flush() {
    flush_batch();
    draw_held_world();
}

void GlesRenderer::set_hidden_pixel_culling(bool on) {
    flush();
    culling_ = on;
    cull_frame_ = cull_frame_ && on;
}

// Hidden-pixel culling. The world piles up layers (backgrounds, the character, many deep pop-ups)
// whose upper opaque pixels hide most of what lies under them. So the world's batches are held
// back and drawn in two passes, each quad at a depth of its own, nearer than every quad before it:
// first every opaque quad, front to back, keeping only its fully opaque pixels, unblended (an
// opaque pixel blends to itself) and writing their depths; then every draw in painter's order with
// its own state, only where nothing nearer was written. An opaque pixel's colour does not depend
// on what lay under it, and both passes draw the same vertices through the same transform, so
// each pixel ends exactly as the painter's order leaves it, while the rasteriser drops the hidden
// pixels before it runs their programs and reads their textures.
bool GlesRenderer::holds_back(const BatchKey& k) const {
    return cull_frame_ && k.target < 0 && !in_overlay_ && k.texture != BatchKey::tex_world && world_depth() &&
           depth_quads_ + pending_quads_ <= max_depth_quads;
}

void GlesRenderer::flush_batch() {
    if (pending_quads_ == 0) return;
    const std::size_t bytes = static_cast<std::size_t>(pending_quads_) * 4 * sizeof(Vertex);
    if (pending_.target < 0 && !in_overlay_) world_quads_ += pending_quads_;
    const bool hold = holds_back(pending_);
    // Held draws read their vertices where they were written, so they go before the buffer is
    // orphaned, and before anything drawn now, which may draw on what they read.
    if (!hold || held_.size() == held_.capacity() || vbo_offset_ + bytes > vbo_bytes ||
        front_.size() + static_cast<std::size_t>(pending_quads_) * 6 > front_.capacity())
        draw_held_world();
    if (!hold) {
        apply_state(pending_);
        GlProgram& p = program_of(pending_.shader);
        float m[9];
        transform_of(bound_target_, m);
        upload_transform(p, m);
        use_depth(p, 0, 0);
    }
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
    if (dst && hold) {
        HeldDraw d;
        d.key = pending_;
        d.offset = vbo_offset_;
        d.quads = pending_quads_;
        transform_of(-1, d.transform);
        d.z0 = 1.0f - depth_step * float(depth_quads_ + 1);
        depth_quads_ += pending_quads_;
        const BatchKey& k = pending_;
        d.front_begin = static_cast<int>(front_.size());
        if (k.shader < 0 && k.blend == Blend::normal && k.alpha_blend && k.colour_mask == 0xF) {
            for (int q = pending_quads_ - 1; q >= 0; --q) {
                if (verts_[static_cast<std::size_t>(q) * 4].rgba >> 24 != 255) continue;  // faded: opaque nowhere
                const auto b = static_cast<std::uint16_t>(q * 4);
                front_.insert(front_.end(), {b, std::uint16_t(b + 1), std::uint16_t(b + 2), std::uint16_t(b + 2),
                                             std::uint16_t(b + 3), b});
            }
        }
        d.front_count = static_cast<int>(front_.size()) - d.front_begin;
        held_.push_back(d);
    } else if (dst) {
        point_attribs(vbo_offset_);
        glDrawElements(GL_TRIANGLES, pending_quads_ * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    vbo_offset_ += bytes;
    ++draw_calls_;
    pending_quads_ = 0;
}

void GlesRenderer::draw_held_world() {
    if (held_.empty()) return;
    bind_target(-1);
    glEnable(GL_DEPTH_TEST);
    glColorMask(1, 1, 1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (!front_.empty()) {
        glUseProgram(opaque_pass_program().id);
        glDisable(GL_BLEND);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, front_ibo_);
        const auto bytes = static_cast<GLsizeiptr>(front_.size() * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, front_.data());
        for (auto d = held_.rbegin(); d != held_.rend(); ++d) {
            if (d->kind != HeldDraw::draw || d->front_count == 0) continue;
            upload_transform(opaque_, d->transform);
            use_depth(opaque_, d->z0, depth_step);
            const GLuint tex = texture_of(d->key.texture);
            glBindTexture(GL_TEXTURE_2D, tex);
            record_state({-2, DrawState::off, 0xF, DrawState::written, target_class_, {class_of(d->key.texture, tex)}});
            point_attribs(d->offset);
            glDrawElements(GL_TRIANGLES, d->front_count, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(d->front_begin) * 2));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    }
    glDepthMask(GL_FALSE);
    depth_pass_ = DrawState::tested;
    int draws = 0;
    for (const HeldDraw& d : held_) {
        if (d.kind == HeldDraw::uniform) {
            GlProgram& p = program_of(d.program);
            glUseProgram(p.id);
            p.set(p.uniforms[static_cast<std::size_t>(d.index)], held_floats_.data() + d.first,
                  static_cast<std::size_t>(d.count));
            continue;
        }
        if (d.kind == HeldDraw::sampler) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(d.unit));
            glBindTexture(GL_TEXTURE_2D, d.texture);
            glActiveTexture(GL_TEXTURE0);
            if (d.unit < DrawState::kUnits) unit_class_[static_cast<std::size_t>(d.unit)] = d.tex_class;
            continue;
        }
        apply_state(d.key);
        GlProgram& p = program_of(d.key.shader);
        upload_transform(p, d.transform);
        use_depth(p, d.z0, depth_step);
        point_attribs(d.offset);
        glDrawElements(GL_TRIANGLES, d.quads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++draws;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    depth_pass_ = DrawState::none;
    if (!front_.empty()) occluding_ += draws;
    held_.clear();
    held_floats_.clear();
    front_.clear();
}

std::size_t GlesRenderer::stream_vertices(const Vertex* v, std::size_t count) {
    const std::size_t bytes = count * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vbo_offset_ + bytes > vbo_bytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes), nullptr, GL_STREAM_DRAW);
        vbo_offset_ = 0;
    }
    const std::size_t at = vbo_offset_;
#ifdef __EMSCRIPTEN__
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), v);
#else
    if (void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                     GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT)) {
        std::memcpy(dst, v, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
#endif
    vbo_offset_ += bytes;
    return at;
}

void GlesRenderer::emit_quad(Vertex* v, const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0,
                             float u1, float v1, std::uint32_t rgba) const {
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        v[i] = {m.a * xs[i] + m.b * ys[i] + m.c, m.d * xs[i] + m.e * ys[i] + m.f, us[i], vs[i], rgba};
}

void GlesRenderer::emit_triangle(Vertex* v, const Point2& a, const Point2& b, const Point2& c,
                                 std::uint32_t rgba) const {
    v[0] = {float(a.x), float(a.y), 0.5f, 0.5f, rgba};
    v[1] = {float(b.x), float(b.y), 0.5f, 0.5f, rgba};
    v[2] = {float(c.x), float(c.y), 0.5f, 0.5f, rgba};
    v[3] = v[2];
}
