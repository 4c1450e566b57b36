// oYOLO: the SWAG effect, 7 seconds. It draws nothing itself; while one exists the frenzy clear
// colour and the second background tint strobe, the character wears the YOLO picture and the
// frenzy controller drops bills (oBill.h).
#pragma once
#include "core/entity.h"

struct oYOLO final : EntityOf<Kind::oYOLO> {
    double t = 7;  // seconds left

    void draw(Game& g) override;
};

// The SWAG trigger: ready while neither a SWAG nor an ANONYMOUS effect runs (they exclude each
// other); oYOLO, "SWAG" x8 for 7 s, the swag captions, the music takeover with sndSwagTrack.
bool swag_gate(Game& g);
void swag_start(Game& g);
