// oText: a flying caption of frenzy mode. It waits `d` seconds unseen, then rides the text path
// from where it stands for `dist` seconds, swinging and cycling its hue; it ends with frenzy mode.
// put_text makes a staggered batch of them from one caption category (captions.h).
#pragma once
#include <string_view>

#include "core/entity.h"

struct oText final : EntityOf<Kind::oText> {
    std::string_view text;               // a caption list's or a literal: never copied, so a caption allocates nothing
    double dist = 2;                     // seconds shown
    double scale = 2, scale_change = 0;  // in units of s
    double angle = 0, angle_change = 5;  // degrees
    double d = 0;                        // seconds before it shows
    double hue = 0;
    double s = 0;             // phase
    int st = 0;               // its path motion has started
    double ox = 0, oy = 0;    // where the path motion started
    double pp = 0, pspd = 0;  // place on the path (0..1) and speed in pixels

    void create(Game& g) override;
    void draw(Game& g) override;
};

// Makes 2 to 4 captions of `category` half a second apart; an unknown category makes none.
void put_text(Game& g, int category);
// One caption at (x, y) with its fields, in this order; `text` must outlive the caption.
oText& ZOQ_text(Game& g, std::string_view text, double x, double y, double dist, double scale, double scale_change,
                double angle, double angle_change, double d);

// Depth of the flying captions: over the apparitions, under the score pop-ups.
inline constexpr int kTextDepth = -8;
