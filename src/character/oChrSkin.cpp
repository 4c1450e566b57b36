// oChrSkin: the preview's update (eye, mouth, faces, frozen while off to the left) and its drawing
// over the shared images, which it refills on every draw and then reports to the main character
// through its cache keys. The accessory is the skins page's to draw, over all previews at once.
#include "character/oChrSkin.h"

#include "character/character_draw.h"
#include "character/expressions.h"
#include "character/gaze.h"
#include "character/mouth.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "core/game.h"

void oChrSkin::create(Game& g) {
    scale = 1.5 * g.s;
}

void oChrSkin::update(Game& g) {
    if (x < 0) return;
    // NOTE: the chance of a gaze move is per update, not per second, unlike the main character's.
    eye_motion(g, *this, MoveChance::per_update);
    mouth_step(g, *this);
    faces(g);
}

void oChrSkin::faces(Game& g) {
    emotime -= g.t / 60;
    if (emotion != 0) {
        if (emotime <= 0) emote(g, *this, 0, 2);
    } else if (phrase.empty() && emotime <= 0 && g.rng.chance(400 / g.t)) {
        emote(g, *this, static_cast<int>(g.rng.irandom_range(1, 6)), g.rng.random_range(2, 4));
    }
}

void oChrSkin::overlay(Game& g) {
    if (draw_mode == 0) return;
    oRizadozeza* rz = g.room().first<oRizadozeza>();
    if (!rz) return;
    Renderer& gfx = g.pf.gfx;
    draw_eye(g, *this, x, y, c_black, eyecol);
    const double k = image_scale(g, scale);
    const int tn = lid_frame(blinkun), bn = lid_frame(blinkbn), m = static_cast<int>(mf);
    draw_lid_shadows(g, x, y, k, tn, bn);
    if (!gfx.surface_exists(rz->surflux)) rz->surflux = gfx.surface_create(kLuxImageSize, kLuxImageSize);
    if (gfx.surface_exists(rz->surflux)) {
        fill_lux_image(g, rz->surflux, tn, bn, m);
        // The main character refills the images at its next draw unless it shows these frames.
        if (oCharacter* main = g.room().first<oCharacter>()) {
            main->mflast = mf;
            main->blinkunlast = tn;
            main->blinkbnlast = bn;
        }
    }
    if (!gfx.surface_exists(rz->surf)) rz->surf = gfx.surface_create(kSkinImageSize, kSkinImageSize);
    if (gfx.surface_exists(rz->surf)) {
        fill_skin_image(g, rz->surf, tn, bn, m);
        draw_skin_images(g, *this, rz->surf, rz->surflux, x, y, k);
    }
    if (mf != 0) gfx.draw_sprite(g.assets.sprite("sRizadozezaTeeth"), m, x, y, k, k);
}
