// oWarning: the flashing-lights warning. Fades in from black, waits for a first tap (a tap on
// the band around the lower text turns the warning off for good), fades out and starts the game.
#pragma once
#include <string>

#include "core/entity.h"

struct oWarning final : EntityOf<Kind::oWarning> {
    double hue = 0;
    std::string msg = "THIS GAME CONTAINS#EXTREME FLASHING#AND COLOR CHANGE";
    std::string tap = "K, M8, NEVUR SHOU#DIS MESSAGE AGIEN";
    double black = 0.99;
    int b = -1;  // fade direction: -1 until the first tap, then +1

    void draw(Game& g) override;
};
