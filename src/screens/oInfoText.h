// oInfoText: a floating caption that flies out from a centre point chosen by its drawer (the info
// page, the skins page header) and grows old in two seconds. It draws nothing itself.
#pragma once
#include <array>
#include <string_view>

#include "core/entity.h"

struct oInfoText final : EntityOf<Kind::oInfoText> {
    std::string_view t;  // the caption
    double a = 0;        // age, 0..1
    double d = 0;        // direction of flight, degrees

    void create(Game& g) override;
    void update(Game& g) override;
};

// Every floating caption, in ZOQfont, flying out from (cx, cy) with its offset scaled by (kx, ky),
// growing to `size` at the end of its life, turning, cycling its hue and fading out over its
// second half, at most `alpha` opaque.
void draw_info_texts(Game& g, double cx, double cy, double kx, double ky, double size, double alpha);

// The thirteen caption groups; a caption is a uniform group, then a uniform text in it. The share
// picture draws from the same groups.
inline constexpr std::array<std::array<std::string_view, 3>, 13> kCaptionGroups{{
    {"FOKIN#WOT M8?", "U FOKIN#WOT M8?", ""},
    {"RIGHT IN#DA PUSSY", "", ""},
    {"MUM GET#THE CAMERA", "", ""},
    {"GET REKT", "GET REKT#NOOBZ", "GET SHREKT"},
    {"O SHIT!", "SHIEEEEET", "OOOOOOH!"},
    {"420BLAZEIT", "", ""},
    {"RIZADOZEZA#CONFIRMED", "CONFIRMED", ""},
    {"HAS GAMES#GONE#TOO FAR?", "", ""},
    {"GIT GUD", "GOTTA#GIT GUD", ""},
    {"XDXDXDXDXD", "", ""},
    {"SAMPLE TEXT", "", ""},
    {"OLOLOLOLOLO#LOLOLOLOLOLO", "", ""},
    {"DANK", "", ""},
}};

class Random;
// A uniform text of caption group `group` (0..12).
std::string_view pick_caption(Random& rng, int group);
