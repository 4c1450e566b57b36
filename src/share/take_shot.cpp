// take_shot in the order its layers go down: ground and rays, stickers, the character (eye layers,
// lux and skin images, face), captions, bottom lines, score band, top layers, the juicy pass.
// Until the last pass only the colour channels of the picture are written, so it stays opaque.
#include "share/take_shot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "character/character_draw.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "core/formats.h"
#include "core/game.h"
#include "frenzy/backgrounds.h"
#include "screens/oInfoText.h"
#include "screens/oUI.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr double kMid = kShotSize / 2.0;

// What one picture decided before its character is drawn.
struct Shot {
    int c = 0;       // hue family: base hue 85c
    double phi = 0;  // shadow direction of stickers and captions
};

Colour hsv(double h) {
    return make_colour_hsv(h, 255, 255);
}

void colour_only(Renderer& gfx) {
    gfx.set_colour_write(true, true, true, false);
}

// Fisher-Yates over 0..n-1 with the game's random source.
template <std::size_t N>
std::array<int, N> shuffled(Random& rng) {
    std::array<int, N> order{};
    for (std::size_t i = 0; i < N; ++i) order[i] = static_cast<int>(i);
    for (std::size_t i = N - 1; i > 0; --i)
        std::swap(order[i], order[static_cast<std::size_t>(rng.irandom(static_cast<double>(i)))]);
    return order;
}

const StickerRow& sticker_of_slot(int slot) {
    int first = 0;
    for (const StickerRow& row : kStickerRows) {
        if (slot < first + row.count) return row;
        first += row.count;
    }
    return kStickerRows.back();
}

void draw_ground(Game& g, const Shot& s) {
    Renderer& gfx = g.pf.gfx;
    gfx.clear_target(hsv(85 * s.c + g.rng.choose({-42, 42})), 1);
    colour_only(gfx);
    draw_mem(g, kMid, kMid, 40, hsv(85 * s.c), 1, 5 * s.c);
    gfx.draw_sprite(g.assets.sprite("sPsyBack5"), 1, kMid, kMid, 2.6, 2.6, 0, hsv(85 * s.c), 1);
}

void draw_stickers(Game& g, const Shot& s) {
    Renderer& gfx = g.pf.gfx;
    const auto order = shuffled<kStickers>(g.rng);
    const double sx = 5 * std::cos(s.phi * kDeg), sy = -5 * std::sin(s.phi * kDeg);
    for (int i = 0; i < kStickers; ++i) {
        const StickerRow& row = sticker_of_slot(order[static_cast<std::size_t>(i)]);
        const Sprite& spr = g.assets.sprite(row.asset);
        const double rot = g.rng.random_range(-30, 30);
        const double x = kShotSize * ((1 + 2 * (i % 5)) / 10.0 + g.rng.random_range(-0.05, 0.05));
        const double y = kShotSize * ((1 + 2 * (i / 5)) / 10.0 + g.rng.random_range(-0.05, 0.05));
        const double k = row.size * std::min(g.rng.random_range(120, 160) / spr.w, 200.0 / spr.h);
        gfx.draw_sprite(spr, 0, x + sx, y + sy, k, k, rot, c_black, 0.5);
        gfx.draw_sprite(spr, 0, x, y, k, k, rot);
    }
}

ShotPose pick_pose(Game& g, double pupil_scale) {
    ShotPose p;
    p.r = g.rng.random_range(-20, 20);
    p.sigma = g.rng.random_range(1.4, 1.5);
    p.mf = g.rng.choose({1, 2, 3, 5});
    p.ps = pupil_scale;
    const double wide = std::min(2 * p.ps, 2.5);
    switch (g.rng.irandom(3)) {
        case 0:
            p.ps = wide;
            break;
        case 1:
            p.tn = 4;
            break;
        case 2:
            p.bn = 0, p.ps = wide;
            break;
        default:
            p.tn = p.bn = 6;
            break;
    }
    return p;
}

// The face over the eye: the flat triangle of skin 8, or the skin and lux images with teeth and
// accessory. `o` is the character's centre, k the image scale. Ends in the picture, colour only.
void draw_face(Game& g, SurfaceId pic, const CharacterFields& ch, const oRizadozeza& rz, const ShotPose& p, Point2 o,
               double k, bool flat) {
    Renderer& gfx = g.pf.gfx;
    if (!flat && gfx.surface_exists(rz.surf)) fill_skin_image(g, rz.surf, p.tn, p.bn, p.mf, true);
    gfx.set_target(pic);
    colour_only(gfx);
    if (flat) {
        gfx.draw_sprite(g.assets.sprite("sRizadozeza"), 0, o.x, o.y, 1, 1, p.r, kRizadozezaCalm);
        return;
    }
    draw_skin_images(g, ch, rz.surf, rz.surflux, o.x, o.y, k, p.r);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaTeeth"), p.mf, o.x, o.y, k, k, p.r);
    if (ch.stuff > -1) gfx.draw_sprite(g.assets.sprite("sRizadozezaStuff"), ch.stuff, o.x, o.y, k, k, p.r);
}

}  // namespace

// Eye layers into the picture, then the borrowed images, then the face. The picture is let go for
// the borrowed images and taken again.
void draw_shot_character(Game& g, SurfaceId pic, int skin, const ShotPose& p) {
    Renderer& gfx = g.pf.gfx;
    Scene& sc = g.room();
    const oCharacter* live = sc.first<oCharacter>();
    oRizadozeza* rz = sc.first<oRizadozeza>();
    if (!live || !rz) return;
    CharacterFields ch = *live;  // a still copy: looking ahead, no tremor
    ch.eyex = ch.eyey = ch.shiverx = ch.shivery = 0;
    ch.pupil_scale = p.ps;
    ch.scale = p.sigma;
    const double q = sphere_scale(g, p.sigma) / 2, k = image_scale(g, p.sigma);
    const Point2 o{kMid, kMid + 64 * q};
    const bool flat = skin == 8;
    colour_only(gfx);
    if (flat) {
        const double back = q * 2 * 512 / 350;
        gfx.draw_sprite(g.assets.sprite("sCharacterBack"), 0, o.x, o.y, back, back, p.r, c_black);
    } else {
        draw_eye(g, ch, o.x, o.y, c_black, ch.eyecol, p.r);
        draw_lid_shadows(g, o.x, o.y, k, p.tn, p.bn, p.r);
    }
    gfx.set_colour_write(true, true, true, true);
    gfx.reset_target();
    if (!gfx.surface_exists(rz->surflux)) rz->surflux = gfx.surface_create(kLuxImageSize, kLuxImageSize);
    if (gfx.surface_exists(rz->surflux)) fill_lux_image(g, rz->surflux, p.tn, p.bn, p.mf);
    if (!gfx.surface_exists(rz->surf)) rz->surf = gfx.surface_create(kSkinImageSize, kSkinImageSize);
    draw_face(g, pic, ch, *rz, p, o, k, flat);
}

namespace {

// NOTE: the oval puts the lower captions' centres on the score band's top edge, so the band would
// cover their lower half. A lower caption keeps its place across and its tilt but is lifted just
// enough that its turned box ends above the band; a tall one (two or three lines) is lifted no
// higher than kLowestLift below the centre, where it would cover the eye, and is shrunk instead.
constexpr double kLowestLift = 70;

struct Placed {
    double y, f;
};

Placed above_band(const Renderer& gfx, const Font& font, std::string_view text, double f, double y, double rot) {
    const double hw = gfx.text_width(font, text) / 2, hh = gfx.text_height(font, text) / 2;
    const double reach = f * (hw * std::abs(std::sin(rot * kDeg)) + hh * std::abs(std::cos(rot * kDeg)));
    const double room = kShotBandTop - 2;  // the lowest a caption may reach
    if (y + reach <= room) return {y, f};
    if (room - reach >= kMid + kLowestLift) return {room - reach, f};
    return {kMid + kLowestLift, f * (room - kMid - kLowestLift) / reach};
}

void draw_captions(Game& g, const Shot& s) {
    Renderer& gfx = g.pf.gfx;
    const Font& font = *g.ZOQfont;
    const auto groups = shuffled<kCaptionGroups.size()>(g.rng);
    const double sx = 5 * std::cos(s.phi * kDeg), sy = -5 * std::sin(s.phi * kDeg);
    constexpr int ex[4] = {1, -1, -1, 1}, ey[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const std::string_view text = pick_caption(g.rng, groups[static_cast<std::size_t>(i)]);
        double f = 200 / std::max(gfx.text_width(font, text), 200.0);
        const double x = kMid + ex[i] * g.rng.random_range(130, 150);
        double y = kMid + ey[i] * g.rng.random_range(140, 160);
        const double dir = std::atan2(-(y - kMid), (x - kMid) / 2) / kDeg;
        const double rot = dir + 90 * ey[i] + g.rng.random_range(-10, 10);
        if (ey[i] > 0) {
            const Placed lifted = above_band(gfx, font, text, f, y, rot);
            y = lifted.y, f = lifted.f;
        }
        gfx.draw_text(font, x + sx, y + sy, text, f, f, rot, c_black, 0.2, HAlign::centre, VAlign::middle);
        gfx.draw_text(font, x, y, text, f, f, rot, c_white, 1, HAlign::centre, VAlign::middle);
    }
}

void draw_band(Game& g, const Shot& s) {
    Renderer& gfx = g.pf.gfx;
    const Font& small = *g.ZOQsmallfont;
    gfx.draw_text(small, 10, 495, "FIZZARO", 0.5, 0.5, 0.1, c_white, 1, HAlign::left, VAlign::middle);
    gfx.draw_text(small, 502, 495, "GLIMMOX", 0.5, 0.5, 0.1, c_white, 1, HAlign::right, VAlign::middle);
    gfx.draw_rectangle(0, kShotBandTop, kShotSize, kShotBandBottom, c_black, 0.6);
    const Font& font = *g.ZOQsharefont;
    const DottedNumber score = intdots(g.rizadozeza);
    const double width = gfx.text_width(font, score);
    const double size = width > 0 ? std::min(1.0, 450 / width) : 1;
    const float shift[3] = {static_cast<float>((85 * s.c + g.rng.choose({-42, 42}) - 40) / 256.0), 0.3f, 0};
    gfx.set_shader(gfx.shader("shader_hueshift"));
    gfx.set_uniform("shift", std::span<const float>(shift, 3));
    gfx.draw_text(font, kMid, 440, score, size, size, 0.1, c_white, 1, HAlign::centre, VAlign::middle);
    gfx.set_shader(-1);
}

void draw_top(Game& g, const Shot& s) {
    Renderer& gfx = g.pf.gfx;
    const double v = g.rng.random_range(0, 1);
    gfx.draw_sprite(g.assets.sprite("sPsyBack5"), 2, kMid, kMid, 2.6, 2.6, 0, hsv(85 * (s.c + v)), 1);
    gfx.draw_sprite(g.assets.sprite("sShare"), 0, 0, 0, 2, 2, 0, c_white, 0.6);
}

// The picture through shader_juicy into the skin image and back, both copies replacing whole.
void juicy_pass(Game& g, SurfaceId pic) {
    Renderer& gfx = g.pf.gfx;
    const oRizadozeza* rz = g.room().first<oRizadozeza>();
    if (!rz || !gfx.surface_exists(rz->surf)) return;
    gfx.set_alpha_blend(false);
    gfx.set_target(rz->surf);
    gfx.set_shader(gfx.shader(kShaderJuicy));
    gfx.draw_surface(pic, 0, 0);
    gfx.set_shader(-1);
    gfx.reset_target();
    gfx.set_target(pic);
    gfx.draw_surface(rz->surf, 0, 0);
    gfx.reset_target();
    gfx.set_alpha_blend(true);
}

}  // namespace

void take_shot(Game& g) {
    Renderer& gfx = g.pf.gfx;
    Scene& sc = g.room();
    oUI* ui = sc.first<oUI>();
    if (!ui) return;
    Shot s;
    s.c = static_cast<int>(g.rng.irandom(2));
    SurfaceId& pic = ui->share_page.surf;
    if (!gfx.surface_exists(pic)) pic = gfx.surface_create(kShotSize, kShotSize);
    if (!gfx.surface_exists(pic)) return;
    gfx.set_target(pic);
    draw_ground(g, s);
    s.phi = g.rng.random_range(0, 360);
    draw_stickers(g, s);
    if (const oCharacter* live = sc.first<oCharacter>(); live && sc.first<oRizadozeza>())
        draw_shot_character(g, pic, g.skin, pick_pose(g, live->pupil_scale));
    draw_captions(g, s);
    draw_band(g, s);
    draw_top(g, s);
    gfx.set_colour_write(true, true, true, true);
    gfx.reset_target();
    juicy_pass(g, pic);
    if (oCharacter* live = sc.first<oCharacter>()) live->mflast = -1;
}
