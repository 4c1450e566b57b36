// GlesRenderer: the states it draws, recorded once each, and the warm-up that draws the states of a
// list ahead so that the driver compiles their fragment pipelines before the game needs them. Each
// warm-up draw is one quad whose four corners are the same point: it covers no pixel.
#include <GLES3/gl3.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/gfx/gles/gles_renderer.h"

namespace {
constexpr int opaque_program = -2;  // the culling's first pass
}  // namespace

std::uint8_t GlesRenderer::class_of(int texture, GLuint id) const {
    if (id == white_.id || id == clear_.id) return texture_class(1, 1, false);
    const Texture* t = nullptr;
    if (texture >= 0)
        t = texture_info(texture);
    else if (texture == BatchKey::tex_world)
        t = &world_.tex;
    else if (texture == tex_persist)
        t = &persist_.tex;
    else if (texture <= BatchKey::tex_surface(0) && surface_exists(-3 - texture))
        t = &surfaces_[static_cast<std::size_t>(-3 - texture)].tex;
    return t ? texture_class(t->w, t->h, true) : 0;
}

void GlesRenderer::record_state(const Drawn& s) {
    if (!drawn_.empty() && drawn_[last_drawn_] == s) return;
    for (std::size_t i = 0; i < drawn_.size(); ++i)
        if (drawn_[i] == s) {
            last_drawn_ = i;
            return;
        }
    if (drawn_.size() == drawn_.capacity()) return;  // NOTE: never grown while drawing
    last_drawn_ = drawn_.size();
    drawn_.push_back(s);
}

void GlesRenderer::record_key(const BatchKey& k, GLuint tex0) {
    const GlProgram& p = program_of(k.shader);
    const DrawState::Blend b = !k.alpha_blend               ? DrawState::off
                               : k.texture == tex_persist   ? DrawState::fade
                               : k.blend == Blend::add      ? DrawState::add
                               : k.blend == Blend::multiply ? DrawState::multiply
                                                            : DrawState::normal;
    const int program = k.shader >= 0 && k.shader < static_cast<int>(programs_.size()) ? k.shader : -1;
    Drawn s{static_cast<std::int16_t>(program), b, k.colour_mask, depth_pass_, target_class_, {}};
    for (int u = 0; u < DrawState::kUnits; ++u)
        if (p.sampler_units & (1u << u))
            s.tex[static_cast<std::size_t>(u)] =
                u == 0 ? class_of(k.texture, tex0) : unit_class_[static_cast<std::size_t>(u)];
    record_state(s);
}

std::string GlesRenderer::program_name(int program) const {
    if (program == opaque_program) return "sprite/opaque";
    if (program < 0 || program >= static_cast<int>(programs_.size())) return "sprite";
    return programs_[static_cast<std::size_t>(program)].name;
}

std::vector<DrawState> GlesRenderer::drawn_states() const {
    std::vector<DrawState> out;
    for (const Drawn& d : drawn_) {
        DrawState s;
        s.program = program_name(d.program);
        s.blend = d.blend, s.mask = d.mask, s.depth = d.depth, s.target = d.target, s.tex = d.tex;
        out.push_back(std::move(s));
    }
    return out;
}

GlProgram& GlesRenderer::opaque_pass_program() {
    if (!opaque_.id)
        opaque_ =
            build_program("sprite", shader_dir_ + "/sprite.vert", shader_dir_ + "/sprite.frag", "#define OPAQUE_ONLY");
    return opaque_;
}

void GlesRenderer::start_warm_up(std::span<const char* const> lines, double budget_ms, int dark_frames) {
    warm_ = warm_up_states(lines);
    warm_next_ = 0;
    warm_budget_ms_ = budget_ms;
    warm_from_ =
        frames_pumped_ + 2;  // from the second frame's end (pump_pages counts a frame first): the first is not held up
    warm_dark_until_ = frames_pumped_ + dark_frames;
}

GLuint GlesRenderer::warm_texture(std::uint8_t cls) {
    if (!(cls & DrawState::kKnown)) return 0;
    GLuint& id = warm_textures_[cls & 7];
    if (id) return id;
    const int w = cls & DrawState::kPotW ? 1 : 3, h = cls & DrawState::kPotH ? 1 : 3;
    if (cls & DrawState::kLinear) {
        id = make_texture(w, h, nullptr);
    } else {  // as the white texel: nearest, repeating
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return id;
}

// One state drawn as a point-sized quad: the driver builds its pipeline, no pixel is covered.
bool GlesRenderer::warm_draw(const DrawState& s) {
    int program = -1;
    if (s.program == "sprite/opaque") {
        program = opaque_program;
    } else if (s.program != "sprite") {
        // A program the shader folder no longer has is passed over, not built (that would end the game).
        std::error_code ec;
        if (!std::filesystem::exists(shader_dir_ + "/" + s.program + ".frag", ec)) return false;
        program = shader(s.program);
    }
    GlProgram& p = program == opaque_program ? opaque_pass_program() : program_of(program);
    const Target* t = nullptr;
    if (s.target == DrawState::screen) {
        t = &screen_target();
        const bool depth = windowed_ ? window_depth_ : screen_.depth != 0;
        if (s.depth != DrawState::none && !depth) return false;  // never drawn so
    } else {
        const bool depth = s.target == DrawState::deep_texture;
        Target& w = depth ? warm_deep_ : warm_target_;
        if (!w.fbo) w = make_target(4, 4, depth);
        t = &w;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glViewport(0, 0, t->tex.w, t->tex.h);
    bound_target_ = -2;
    glUseProgram(p.id);
    GLint kept[DrawState::kUnits] = {};
    for (int u = 0; u < DrawState::kUnits; ++u) {
        if (!(p.sampler_units & (1u << u))) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        if (u > 0) glGetIntegerv(GL_TEXTURE_BINDING_2D, &kept[u]);
        glBindTexture(GL_TEXTURE_2D, warm_texture(s.tex[static_cast<std::size_t>(u)]));
    }
    glActiveTexture(GL_TEXTURE0);
    switch (s.blend) {
        case DrawState::off:
            glDisable(GL_BLEND);
            break;
        case DrawState::normal:
            glEnable(GL_BLEND), glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case DrawState::add:
            glEnable(GL_BLEND), glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case DrawState::multiply:
            glEnable(GL_BLEND), glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case DrawState::fade:
            glEnable(GL_BLEND), glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            break;
    }
    glColorMask(s.mask & 1, s.mask & 2, s.mask & 4, s.mask & 8);
    if (s.depth != DrawState::none) glEnable(GL_DEPTH_TEST);
    glDepthMask(s.depth == DrawState::tested ? GL_FALSE : GL_TRUE);
    const Vertex point[4] = {};
    const std::size_t at = stream_vertices(point, 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    point_attribs(at);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    for (int u = 1; u < DrawState::kUnits; ++u) {
        if (!(p.sampler_units & (1u << u))) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(kept[u]));
    }
    glActiveTexture(GL_TEXTURE0);
    Drawn d{static_cast<std::int16_t>(program), s.blend, s.mask, s.depth, s.target, {}};
    for (int u = 0; u < DrawState::kUnits; ++u)
        if (p.sampler_units & (1u << u)) d.tex[static_cast<std::size_t>(u)] = s.tex[static_cast<std::size_t>(u)];
    record_state(d);
    return true;
}

void GlesRenderer::warm_step() {
    if (warm_next_ >= warm_.size() || frames_pumped_ < warm_from_) return;
    const auto t0 = std::chrono::steady_clock::now();
    const double budget = frames_pumped_ <= warm_dark_until_ ? std::max(kDarkWarmMs, warm_budget_ms_) : warm_budget_ms_;
    bool drew = false;
    while (warm_next_ < warm_.size()) {
        if (drew && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() >= budget)
            break;
        const DrawState& s = warm_[warm_next_++];
        bool seen = false;
        for (const Drawn& d : drawn_)
            seen = seen || (d.blend == s.blend && d.mask == s.mask && d.depth == s.depth && d.target == s.target &&
                            d.tex == s.tex && program_name(d.program) == s.program);
        if (!seen && warm_draw(s)) drew = true, ++warm_drawn_;
    }
    if (warm_next_ < warm_.size()) return;
    // Done: its images go.
    free_target(warm_target_);
    free_target(warm_deep_);
    for (GLuint& id : warm_textures_)
        if (id) glDeleteTextures(1, &id), id = 0;
    bound_target_ = -2;
}
