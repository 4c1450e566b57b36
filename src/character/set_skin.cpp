// set_skin: a skin's look from the skins table written into a character or a preview, the main
// character's cache keys cleared, and the preview's place and size on its row.
#include "character/set_skin.h"

#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "core/game.h"
#include "economy/skin_table.h"

bool apply_look(CharacterFields& f, int skin) {
    if (skin < 0 || skin >= kSkins || !kSkinRows[static_cast<std::size_t>(skin)].has_look) return false;
    const SkinLook& l = kSkinRows[static_cast<std::size_t>(skin)].look;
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

void set_skin(Game& g, oCharacter& target, int skin) {
    set_common(g, target, skin);
}

void set_skin_all(Game& g, int skin) {
    if (!g.scene) return;
    g.scene->each<oCharacter>([&](oCharacter& c) { set_skin(g, c, skin); });
}

void set_skin(Game& g, oChrSkin& target, int skin) {
    set_common(g, target, skin);
    if (skin < 0 || skin >= kSkins) return;
    const PreviewPlace& p = kSkinRows[static_cast<std::size_t>(skin)].preview;
    // Skins that sit on their row as usual leave the preview's place and size as they are.
    if (p.storeshift == 0 && p.size == 1) return;
    target.storeshift = p.storeshift;
    target.scale = 1.5 * g.s * p.size;
}
