// Rooms and their rosters: room_init (start-up and warm-up), room_warning (intro and warning) and
// room_game with its fixed roster. room_demo stays for the drawing pipeline's own checks.
#include "core/startup/rooms.h"

#include <algorithm>

#include "audio/oHaptic.h"
#include "audio/oSnd.h"
#include "audio/oSound.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "core/demo.h"
#include "core/game.h"
#include "core/startup/oInit.h"
#include "core/startup/oIntro.h"
#include "economy/skin_art.h"
#include "effects/doge.h"
#include "effects/fountain_pew.h"
#include "effects/hooks.h"
#include "effects/lsd_cats.h"
#include "effects/oAnon.h"
#include "effects/oBill.h"
#include "effects/oBrakkan.h"
#include "effects/oConfirmed.h"
#include "effects/oFronzoDog.h"
#include "effects/oFronzoWeed.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "effects/rito.h"
#include "effects/yolo_clips.h"
#include "frenzy/apparitions.h"
#include "frenzy/oBigText.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oCross.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oScore.h"
#include "frenzy/oSnowflake.h"
#include "frenzy/oText.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"
#include "services/oDev.h"
#include "services/oGhostPlayer.h"
#include "services/oShadow.h"

void room_size(const Game& g, RoomId id, int& w, int& h) {
    const bool world = id == RoomId::room_game;
    w = world ? 2 * g.w : g.w;
    h = world ? 2 * g.h : g.h;
}

void prefetch_game_art(Game& g) {
    g.pf.gfx.prefetch_game_pages();
    if (g.skin >= 0 && g.skin < kSkins)
        for (const ArtFrames& a : kSkinRestArt[static_cast<std::size_t>(g.skin)])
            g.pf.gfx.prefetch_art(g.assets.sprite(a.name), a.first, a.count);
    // NOTE: the first tap's frenzy may draw any meme owned: their pages load now, and those the
    // game screen does not draw go again a while after (gles_pages.cpp)
    const bool owns_meme = std::any_of(g.meme.begin(), g.meme.end(), [](std::int64_t n) { return n > 0; });
    if (owns_meme) g.pf.gfx.prefetch_pages();
}

namespace {

void set_flat_view(Game& g) {
    g.pf.gfx.set_view(View{0, 0, static_cast<double>(g.w), static_cast<double>(g.h), 0});
}

// NOTE: oCharacter comes before oUI: the previews' skin looks also touch the main character.
void build_game(Game& g, Scene& sc) {
    const double W = g.w, H = g.h;
    prefetch_game_art(g);  // in case no earlier screen asked
    sc.make<oZOQ>(0, 0);
    sc.make<oSound>(0, 0);
    sc.make<oRizadozeza>(W, H);
    sc.make<oCamera>(0, 0);
    register_effects(sc.make<oUpdates>(0, 0));
    sc.make<oCharacter>(W, H);
    sc.make<oUI>(0, 0);
    sc.make<oShadow>(0, 0);
    sc.make<oDev>(0, 0);
    // The kinds a frenzy starts get their blocks now, not in the frames that first need them: the
    // many-at-once kinds as many as the worst frenzy of bench/frame grew their pools to (a frenzy
    // takes that memory anyway), the others their first eight.
    sc.reserve_blocks<oScore, oCross>(128);
    sc.reserve_blocks<oBulletHole, oBill, oChitos, oMTNbottle, oPsyCat>(64);
    sc.reserve_blocks<oIConfirmed>(32);
    sc.reserve_blocks<oText, oExplosion, oMultiplier, oFrog>(16);
    sc.reserve_blocks<oDoritos, oCamera2, oMTN, oYOLO, oAnon, oSanic, oDoge, oWrongNumba, oGranma, oYolooo, oFronzoWeed,
                      oDogeController, oExplosion2, oSnd, oConfirmed, oBigText, oHaptic, oSnowflake, oKrando, oPCats,
                      oBrakkan, oGhostPlayer, oFronzoDog>(8);
    g.pf.gfx.set_view(View{W / 2, H / 2, W, H, 0});
    g.pf.audio.set_master_gain(g.sound);
}

}  // namespace

void build_room(Game& g, Scene& scene) {
    switch (scene.id()) {
        case RoomId::room_init:
            set_flat_view(g);
            scene.make<oInit>(0, 0);
            break;
        case RoomId::room_warning:
            set_flat_view(g);
            scene.make<oIntro>(0, 0);
            break;
        case RoomId::room_game:
            build_game(g, scene);
            break;
        case RoomId::room_demo:
        case RoomId::none:
            scene.make<oDemo>(0, 0);
            break;
    }
}
