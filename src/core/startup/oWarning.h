// oWarning: the flashing-lights warning. Fades in from black, waits for a first tap (a tap on
// the band around the lower text turns the warning off for good; one on the band below it turns
// reduced flashing on or off, remembered in the save), fades out and starts the game.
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

// The warning's second choice, as it reads now: reduced flashing is off, on by the player's choice
// (a tap turns it off again), or on because the system asks for it (a tap changes nothing).
inline constexpr const char* kWarningCalmer = "LESS FLASHING PLZ";
inline constexpr const char* kWarningWilder = "FULL FLASHING PLZ";
inline constexpr const char* kWarningCalmBySystem = "LESS FLASHING: ON";
// The band of the second choice, below the first one's (0.7 H to 0.9 H), and where its text sits.
inline constexpr double kWarningCalmTop = 0.9;
inline constexpr double kWarningCalmY = 0.95;
