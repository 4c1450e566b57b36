// oShadow: the services entity. Saves the game every 10 seconds of the game scene; its advert
// wait flag is read by the main screen and the controller.
#pragma once
#include "core/entity.h"

struct oShadow final : EntityOf<Kind::oShadow> {
    double t = 0;      // seconds since the last autosave
    double ad = 0;     // seconds since the last advert
    int adarm = 0;
    int wait = 0;      // 1 while the advert wait runs
    double waitt = 0;

    void update(Game& g) override;
};
