// oShadow: the autosave with its leaderboard post, and the advert cycle. Both count seconds in
// frame steps, so they keep real time at any frame rate.
#include "services/oShadow.h"

#include "core/game.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"
#include "share/share.h"

void oShadow::create(Game& g) {
    Services& sv = g.pf.services;
    sv.adverts.start(sv.app.os() == OsKind::android ? settings::ad_key_android : settings::ad_key_other);
}

void oShadow::update(Game& g) {
    if (g.room().one<oZOQ>().ZOQ) adarm = 1;
    t += g.t / 60;
    ad += g.t / 60;
    // NOTE: while saving fails (a full or read-only disk) it is tried every second, not every ten.
    if (t > (g.save_failing ? 1 : 10)) autosave(g);
    advert(g);
    if (waitt > 0) waitt -= g.t / 60;
    track_share(g, *this);
}

void oShadow::autosave(Game& g) {
    Services& sv = g.pf.services;
    const bool android = sv.app.os() == OsKind::android;
    // NOTE: the currency held, not a total: spending lowers the posted score.
    if (sv.leaderboard.signed_in())
        sv.leaderboard.post_score(android ? settings::leaderboard_id_android : kLeaderboardId,
                                  static_cast<double>(g.rizadozeza));
    if (sv.app.os() == OsKind::ios && sv.share.completed()) g.shared = 1;
    save(g);
    t = 0;
}

void oShadow::advert(Game& g) {
    const oUI& ui = g.room().one<oUI>();
    if (ad <= 60 || adarm != 1 || g.room().one<oZOQ>().ZOQ || ui.t > 0 || ui.info != 0 || ui.share != 0) return;
    if (wait == 0) waitt = 1.5;
    wait = 1;
    if (waitt > 0) return;
    // The game neither waits for the advert nor learns whether one was shown.
    adarm = 0;
    g.pf.services.adverts.show_interstitial();
    wait = 0;
    ad = 0;
}
