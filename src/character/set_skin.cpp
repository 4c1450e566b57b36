// set_skin: the look table written into a character or a preview, the main character's cache
// keys cleared, and the preview's place and size for the skins that sit differently on their row.
#include "character/set_skin.h"

#include "character/looks.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "core/game.h"

bool apply_look(CharacterFields& f, int skin) {
    if (skin < 0 || skin >= static_cast<int>(kSkinLooks.size())) return false;
    const SkinLook& l = kSkinLooks[static_cast<std::size_t>(skin)];
    f.color = l.color;
    f.rainbow = l.rainbow;
    f.texture = l.texture;
    f.pupil_texture = l.pupil_texture;
    f.stuff = l.stuff;
    f.cats_eyep = l.cats_eyep;
    f.pupil_uv_scale = l.pupil_uv_scale;
    f.iris_uv_scale = l.iris_uv_scale;
    f.pupil_scalep = l.pupil_scalep;
    f.pupil_shadow = l.pupil_shadow;
    f.eyecol = l.eyecol;
    return true;
}

namespace {

void set_common(Game& g, CharacterFields& f, int skin) {
    apply_look(f, skin);
    if (g.scene)
        if (oCharacter* main = g.scene->first<oCharacter>()) main->mflast = -1;
    f.skin = skin;
    f.pupscale = f.pupil_scalep;
}

}  // namespace

void set_skin(Game& g, oCharacter& target, int skin) { set_common(g, target, skin); }

void set_skin_all(Game& g, int skin) {
    if (!g.scene) return;
    g.scene->each<oCharacter>([&](oCharacter& c) { set_skin(g, c, skin); });
}

void set_skin(Game& g, oChrSkin& target, int skin) {
    set_common(g, target, skin);
    for (const PreviewPlace& p : kPreviewPlaces) {
        if (p.skin != skin) continue;
        target.storeshift = p.storeshift;
        target.scale = 1.5 * g.s * p.size;
    }
}
