// The character's layers. The eye program gets the eyeball quad's own place on its page ("quad")
// and the eyeball image as a texture of its own ("ballimg") besides its documented parameters, so
// it never depends on which atlas page the baker put each image on.
#include "character/character_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/character_fields.h"
#include "core/game.h"

namespace {

void set_rect(Renderer& gfx, const char* name, const TexRect& r) {
    const float v[4] = {float(r.left), float(r.top), float(r.right), float(r.bottom)};
    gfx.set_uniform(name, std::span<const float>(v, 4));
}

constexpr double kHalfCut = 2;  // where the mirrored halves meet, left of the middle line

}  // namespace

double sphere_scale(Game& g, double scale) {
    const Sprite& ball = g.assets.sprite("sEyeball");
    const Sprite& hdri = g.assets.sprite("sEyeHDRI");
    return ball.h * 2 / std::numbers::pi * scale / std::max(1, hdri.w);
}

double image_scale(Game& g, double scale) {
    return sphere_scale(g, scale) * 256 / 350;
}

// NOTE: lids of unequal rest step by fractions; a closed lid may sit a rounding error below 0,
// which must still show the closed frame rather than frame 1.
int lid_frame(double position) {
    return std::clamp(static_cast<int>(std::abs(std::floor(position + 1e-9))), 0, 13);
}

void set_eye_uniforms(Game& g, const CharacterFields& c) {
    Renderer& gfx = g.pf.gfx;
    Assets& a = g.assets;
    const Sprite& refl = a.sprite("sEyeReflection");
    const Sprite& pupils = a.sprite("sPupilTextures");
    const Sprite& ball = a.sprite("sEyeballTexture");
    gfx.set_uniform("xm", float(c.eyex));
    gfx.set_uniform("ym", float(c.eyey));
    gfx.set_uniform("shiverx", float(c.shiverx));
    gfx.set_uniform("shivery", float(c.shivery));
    // The turn is the same for every pixel of the ball: the program gets its cosines and sines.
    // 1.2 degrees per unit of gaze offset; the tremor comes in thousandths of the gaze's way to go.
    constexpr float kRadians = 1.2f * std::numbers::pi_v<float> / 180;
    const float turn_x = kRadians * (float(c.eyex) + float(c.shiverx) * 100);
    const float turn_y = kRadians * (float(c.eyey) + float(c.shivery) * 100);
    const float turn[4] = {std::cos(turn_x), std::sin(turn_x), std::cos(turn_y), std::sin(turn_y)};
    gfx.set_uniform("gaze", std::span<const float>(turn, 4));
    gfx.set_uniform("pupil", float(c.pupil_uv_scale));
    gfx.set_uniform("iris", float(c.iris_uv_scale));
    gfx.set_uniform("pscale", float(c.pupil_scale));
    gfx.set_uniform("cat", float(c.cats_eye));
    gfx.set_uniform("pshadow", float(c.pupil_shadow));
    set_rect(gfx, "refltex", gfx.sprite_uvs(refl, 1));
    set_rect(gfx, "balltex", gfx.sprite_uvs(ball, 0));
    set_rect(gfx, "puptex", gfx.sprite_uvs(pupils, c.pupil_texture));
    set_rect(gfx, "quad", gfx.sprite_uvs(a.sprite("sEyeball"), 0));
    gfx.set_sampler("hdri", refl, 1);
    gfx.set_sampler("pupitex", pupils, c.pupil_texture);
    gfx.set_sampler("ballimg", ball, 0);
}

void draw_eye(Game& g, const CharacterFields& c, double x, double y, Colour back_tint, Colour ball_tint, double rot) {
    Renderer& gfx = g.pf.gfx;
    const double ss = sphere_scale(g, c.scale);
    const double back = ss * 2 * 256 / 350;
    gfx.draw_sprite(g.assets.sprite("sCharacterBack"), 0, x, y, back, back, rot, back_tint);
    gfx.draw_sprite(g.assets.sprite("sEyeHDRI"), 0, x, y, ss, ss, rot);
    gfx.set_blend(Blend::multiply);
    gfx.set_shader(gfx.shader(kShaderEye));
    set_eye_uniforms(g, c);
    gfx.draw_sprite(g.assets.sprite("sEyeball"), 0, x, y, c.scale, c.scale, rot, ball_tint);
    gfx.set_blend(Blend::normal);
    gfx.set_shader(-1);
}

void draw_lid_shadows(Game& g, double x, double y, double k, int tn, int bn, double rot) {
    Renderer& gfx = g.pf.gfx;
    gfx.draw_sprite(g.assets.sprite("sRizadozezaTopShadow"), tn, x, y, k, k, rot, 0x440000, 1);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaBotShadow"), bn, x, y, k, k, rot, 0x440000, 1);
}

void fill_lux_image(Game& g, SurfaceId lux, int tn, int bn, int mf) {
    Renderer& gfx = g.pf.gfx;
    gfx.set_target(lux);
    gfx.clear_target(c_white, 1);
    gfx.set_colour_write(true, true, true, false);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaTopLidLux"), tn, 0, 0);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaBotLidLux"), bn, 0, 0);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaMouthLux"), mf, 128, 0);
    gfx.set_colour_write(true, true, true, true);
    gfx.reset_target();
}

void fill_skin_image(Game& g, SurfaceId skin, int tn, int bn, int mf, bool mouth_shape) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& top = g.assets.sprite("sRizadozezaTopLid");
    const Sprite& bot = g.assets.sprite("sRizadozezaBotLid");
    const Sprite& mouth = g.assets.sprite("sRizadozezaMouth");
    // NOTE: each half reaches past the middle line; drawn whole, the two soft edges built up over
    // each other there, a seam down the middle of the base. So each is drawn as a part, the two
    // meeting edge to edge 2 px left of the middle, where both still hold real texels.
    const auto halves = [&gfx](const Sprite& s, int frame) {
        const double x = 256 - kHalfCut, y = 320 - s.yorig;
        gfx.draw_sprite_part(s, frame, s.xorig - kHalfCut, 0, s.w - s.xorig + kHalfCut, s.h, x, y, 1, 1);
        gfx.draw_sprite_part(s, frame, s.xorig + kHalfCut, 0, s.w - s.xorig - kHalfCut, s.h, x, y, -1, 1);
    };
    gfx.set_target(skin);
    gfx.clear_target(c_black, 0);
    // NOTE: the maps pack their coordinates finer than 8 bits; only this program reads them right.
    gfx.set_shader(gfx.shader(kShaderMapfill));
    halves(top, tn);
    halves(bot, bn);
    gfx.set_colour_write(true, true, true, mouth_shape);
    halves(mouth, mf);
    gfx.set_colour_write(true, true, true, true);
    gfx.set_shader(-1);
    gfx.reset_target();
}

void draw_skin_images(Game& g, const CharacterFields& c, SurfaceId skin, SurfaceId lux, double x, double y, double k,
                      double rot) {
    Renderer& gfx = g.pf.gfx;
    if (!gfx.surface_exists(skin)) return;
    const Sprite& tex = g.assets.sprite("sRizadozezaSkin");
    // The images turn about their top-left corner, so the corner goes where the turned offset of
    // the centre pixel puts it.
    const double r = rot * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
    const double dx = -256 * k, dy = -320 * k;
    const double left = x + dx * cs + dy * sn, top = y - dx * sn + dy * cs;
    gfx.set_shader(gfx.shader(kShaderTexmap));
    set_rect(gfx, "skincrd", gfx.sprite_uvs(tex, c.texture));
    gfx.set_sampler("tex", tex, c.texture);
    gfx.draw_surface(skin, left, top, k, k, rot, c.color, 1);
    gfx.set_shader(-1);
    if (!gfx.surface_exists(lux)) return;
    gfx.set_blend(Blend::multiply);
    gfx.draw_surface(lux, left, top, 2 * k, 2 * k, rot);
    gfx.set_blend(Blend::normal);
}
