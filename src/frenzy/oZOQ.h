// oZOQ: the frenzy controller. Sets the frame step first in every frame, keeps the frenzy flag and
// timer, the colour clock, the multiplier, the saturation and colour split of the post pass, the
// scene's clear colour; it draws the backgrounds behind everything (frenzy/backgrounds.h), the post
// pass and the black cover that opens the game scene.
#pragma once
#include <array>

#include "core/entity.h"
#include "core/flash_safe.h"
#include "platform/gfx/colour.h"

struct oZOQ final : EntityOf<Kind::oZOQ> {
    int ZOQ = 0;       // frenzy mode on
    double black = 1;  // opacity of the opening black cover
    // Frame steps a tap keeps frenzy mode going: two seconds at 60 frames a second.
    static constexpr double kFrenzySteps = 120;
    double timer = 0;  // frenzy frame steps left, set to kFrenzySteps by every tap
    double hue = 1;    // the game's colour clock, 0..255 wrapping
    double mult = 1;   // product of the multiplier list
    // Animation counters: n (x madness) moves the backgrounds, nn colours the score counter,
    // stn (x madness squared) scrolls the fast pattern backgrounds.
    double n = 0, nn = 0, stn = 0;
    double rekt50 = 0, rekt100 = 0;  // seconds until the "REKT" and "SUPER REKT" captions may show again
    Colour cc2 = 0, cc1 = 0;         // the two background tints of this frame
    std::array<Colour, 3> starcolor{0xFF0EDA, 0xD83DFF, 0x467FFF};  // calm colours of the three star layers
    double membgt = 3, membgpt = 10;  // ray burst: seconds left of its on phase and of its off phase
    int ashad = 0;                    // the post pass runs this frame
    double bandw = 1;                 // saturation of the whole picture
    double anaglyph = 0;              // colour-split length, in fractions of the frame
    double anadir = 0;                // colour-split direction, degrees
    // Reduced flashing: SWAG's clear colour and tint, and the colour split, held and blended.
    HeldColour swag_clear, swag_tint;
    HeldValue split_x, split_y;

    void create(Game& g) override;
    void begin_update(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;
    void overlay_begin(Game& g) override;
    void overlay_end(Game& g) override;

  private:
    void set_clear_colour(Game& g);
    bool idle_for_back(Game& g);
};

// The post-processing program's name, shared with the tap cross that steps out of it.
inline constexpr const char* kPostfx = "shader_postfx";
// Depth of the controller: behind every other world drawing, first in every overlay phase.
inline constexpr int kZOQDepth = 10000;
