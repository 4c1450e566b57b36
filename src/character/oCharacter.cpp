// oCharacter: the look step, the update order of eye, mouth and face, and the world draw in its
// order of layers: back plate, sphere, eyeball, lid shadows, skin image, lux image, teeth, accessory.
#include "character/oCharacter.h"

#include <algorithm>
#include <cmath>

#include "character/character_draw.h"
#include "character/expressions.h"
#include "character/gaze.h"
#include "character/mouth.h"
#include "character/oRizadozeza.h"
#include "character/set_skin.h"
#include "core/game.h"
#include "frenzy/oZOQ.h"

void oCharacter::create(Game& g) {
    x = g.w;
    y = g.h;
    scale = 4 * g.s;
    depth = kCharacterDepth;
}

void oCharacter::look_step(Game& g, const oRizadozeza& rz) {
    const oZOQ& z = g.room().one<oZOQ>();
    skin = g.skin;
    if (rainbow == 1) color = rz.col;
    scale = 4 * g.s * rz.pp;
    if (z.ZOQ) nerve = z.mult;
    if (cats_eyep == 1 && emotion == 0) {
        if (z.ZOQ) {
            pupil_scalep = std::clamp(z.mult / 30, 1.0, 3.0);
        } else {
            // NOTE: the shared images hold only the lids and the mouth, which no look field
            // changes; this every-update reapplication keeps the cache keys, so a calm eye at
            // rest is not redrawn each frame (every other set_skin still clears them).
            const double keep = mflast;
            set_skin(g, *this, skin);
            mflast = keep;
        }
    }
}

void oCharacter::update(Game& g) {
    const oRizadozeza* rz = g.room().first<oRizadozeza>();
    if (!rz || rz->draw_mode != 0) return;
    look_step(g, *rz);
    eye_motion(g, *this, MoveChance::per_second);
    mouth_step(g, *this);
    character_expressions(g, *this);
}

bool oCharacter::keys_stale() const {
    return blinkunlast != blinkun || blinkbnlast != blinkbn || mflast != mf;
}

// NOTE: an image found missing is made and filled in the same draw (its keys are cleared), so
// the character never shows an image with unset contents.
void oCharacter::draw_images(Game& g, oRizadozeza& rz, double k, int tn, int bn) {
    Renderer& gfx = g.pf.gfx;
    const int m = static_cast<int>(mf);
    if (!gfx.surface_exists(rz.surflux)) {
        rz.surflux = gfx.surface_create(kLuxImageSize, kLuxImageSize);
        mflast = -1;
    }
    if (gfx.surface_exists(rz.surflux) && keys_stale()) fill_lux_image(g, rz.surflux, tn, bn, m);
    if (!gfx.surface_exists(rz.surf)) {
        rz.surf = gfx.surface_create(kSkinImageSize, kSkinImageSize);
        mflast = -1;
    }
    if (!gfx.surface_exists(rz.surf)) return;
    if (keys_stale()) fill_skin_image(g, rz.surf, tn, bn, m);
    draw_skin_images(g, *this, rz.surf, rz.surflux, x, y, k);
}

void oCharacter::draw(Game& g) {
    oRizadozeza* rz = g.room().first<oRizadozeza>();
    if (!rz || rz->draw_mode != 0) return;
    Renderer& gfx = g.pf.gfx;
    const oZOQ& z = g.room().one<oZOQ>();
    draw_eye(g, *this, x, y, c_white, z.ZOQ ? g.room().clear_colour : eyecol);
    const double k = image_scale(g, scale);
    const int tn = lid_frame(blinkun), bn = lid_frame(blinkbn);
    draw_lid_shadows(g, std::floor(x) + 0.1, y, k, tn, bn);
    draw_images(g, *rz, k, tn, bn);
    gfx.draw_sprite(g.assets.sprite("sRizadozezaTeeth"), mf, x, y, k, k);
    if (stuff > -1) gfx.draw_sprite(g.assets.sprite("sRizadozezaStuff"), stuff, x, y, k, k);
    mflast = mf;
    blinkunlast = blinkun;
    blinkbnlast = blinkbn;
}
