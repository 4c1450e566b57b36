// oShadow: the services entity of the game scene. Every 10 seconds it posts the currency held to
// the leaderboard (when signed in), picks up an iOS share and saves; after some frenzy mode it
// shows an interstitial advert at most once a minute, behind the 1.5-second wait screen that
// oCamera2 draws while `wait` is 1 (the main screen and oZOQ read `wait` too). Last in each update
// it follows a launched share (share/share_sheet.cpp).
#pragma once
#include "core/entity.h"

struct oShadow final : EntityOf<Kind::oShadow> {
    double t = 0;      // seconds since the last autosave
    double ad = 0;     // seconds since the last advert (or the start of the game scene)
    int adarm = 0;     // 1 once frenzy mode has been on since the last advert
    int wait = 0;      // 1 while the advert wait runs
    double waitt = 0;  // seconds left in the advert wait
    int share = 0;     // 1 from a launch of the share sheet until it has been dealt with

    void create(Game& g) override;
    void update(Game& g) override;

  private:
    void autosave(Game& g);
    void advert(Game& g);
};

// The leaderboard every platform but Android posts to.
inline constexpr const char* kLeaderboardId = "most_zoq_rekters";
