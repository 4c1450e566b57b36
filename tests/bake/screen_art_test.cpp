// The screen art read back from the baked atlas where the game's layout leans on it: the polaroid's
// window must be see-through exactly where the share picture goes, the button icons must stay
// inside the triangles the taps are tested against, and the progress fill must be the full 35 px.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "baked.h"

namespace {
using nlohmann::json;

using baked::Page;
using baked::page;

// Alpha (0..255) of a sprite frame at (x, y) art pixels from its origin; 0 where trimmed away.
int alpha_at(const std::string& name, int frame, double x, double y) {
    const json& s = baked::manifest()["sprites"][name];
    const json& f = s["frames"][frame];
    const double t = s["texel"].get<double>();
    const double fx = (x + s["xorig"].get<double>() - f["ox"].get<double>()) * t;
    const double fy = (y + s["yorig"].get<double>() - f["oy"].get<double>()) * t;
    if (fx < 0 || fy < 0 || fx >= f["w"].get<int>() || fy >= f["h"].get<int>()) return 0;
    const Page& p = page(f["page"].get<int>());
    if (!p.px) return -1;
    const int px = f["x"].get<int>() + static_cast<int>(fx), py = f["y"].get<int>() + static_cast<int>(fy);
    return p.px.get()[(static_cast<std::size_t>(py) * p.w + px) * 4 + 3];
}

bool has(const std::string& name) {
    return baked::manifest().value("sprites", json::object()).contains(name);
}

TEST(ScreenArt, PolaroidWindowIsClearAndItsFrameSolid) {
    ASSERT_TRUE(has("sPolaroid"));
    int opaque_in_window = 0, clear_in_frame = 0;
    for (double y = -209; y < 209; y += 1.5)
        for (double x = -169; x < 169; x += 1.5) {
            const int a = alpha_at("sPolaroid", 0, x, y);
            ASSERT_GE(a, 0) << "atlas page missing";
            const bool window = x > -156.5 && x < 156.5 && y > -199.5 && y < 113.5;
            const bool paper =
                (x < -158.5 || x > 158.5 || y < -201.5 || y > 115.5) && std::fabs(x) < 160 && std::fabs(y) < 200;
            opaque_in_window += window && a > 0;
            clear_in_frame += paper && a < 250;
        }
    EXPECT_EQ(opaque_in_window, 0);
    EXPECT_EQ(clear_in_frame, 0);
}

// Up buttons are drawn at their hit triangle's centre; down buttons 56 px below it.
TEST(ScreenArt, IconsStayInsideTheirHitTriangles) {
    ASSERT_TRUE(has("sIcon"));
    const double dirs[9] = {1, 1, -1, -1, -1, 1, 1, 1, 1};
    for (int f = 0; f < 18; ++f) {
        const double dir = dirs[f % 9], cy = dir > 0 ? 0 : -56;
        int outside = 0;
        for (double y = -110; y < 110; y += 2)
            for (double x = -96; x < 96; x += 2) {
                // inside an equilateral triangle of circumradius 110 (a hair of slack for antialiasing)
                const double v = (y - cy) * dir;  // distance down from the centre, for an up triangle
                const bool in = v < 55 + 1 && std::fabs(x) * std::sqrt(3.0) - v < 110 + 2;
                outside += !in && alpha_at("sIcon", f, x, y) > 8;
            }
        EXPECT_EQ(outside, 0) << "frame " << f;
        EXPECT_GT(alpha_at("sIcon", f, -62, cy + 36 * dir), 100) << "frame " << f << " has no face";
    }
}

TEST(ScreenArt, ProgressFillsAreTheFullBarHeight) {
    ASSERT_TRUE(has("sProgressBar"));
    const json& s = baked::manifest()["sprites"]["sProgressBar"];
    ASSERT_EQ(s["frames"].size(), 3u);
    EXPECT_EQ(s["h"].get<int>(), 35);
    for (int f = 1; f <= 2; ++f)
        for (double y = 3; y < 32; y += 1) EXPECT_GT(alpha_at("sProgressBar", f, 150, y), 200) << f << " at " << y;
}

}  // namespace
