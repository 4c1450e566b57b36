// oYOLO: the SWAG effect, 7 seconds. It draws nothing itself; while one exists the frenzy clear
// colour and the second background tint strobe, the character wears the YOLO picture and the
// frenzy controller drops bills (oBill.h).
#pragma once
#include "core/entity.h"

struct oYOLO final : EntityOf<Kind::oYOLO> {
    double t = 7;  // seconds left

    void draw(Game& g) override;
};

// The SWAG trigger: oYOLO, "SWAG" x8 for 7 s, the swag captions, the music takeover with
// sndSwagTrack. (SWAG and ANONYMOUS exclude each other: see the trigger table.)
void start_swag(Game& g);
