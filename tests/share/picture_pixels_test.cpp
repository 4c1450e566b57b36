// The share picture on the real GPU over the baked art: the character stays inside the picture on
// every skin at the widest tilt and the largest scale a picture can pick (and skin 8 shows its black
// plate round the flat triangle), and the lines a player reads (the title, the maker and the score)
// come out white over whatever the layers above them put down.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "character/oCharacter.h"
#include "character/set_skin.h"
#include "core/formats.h"
#include "core/game_rig.h"
#include "core/startup/app.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "scenario/png.h"
#include "screens/oUI.h"
#include "share/take_shot.h"
#include "support/offscreen.h"

namespace {

constexpr Colour kKey = 0xFF00FF;  // the ground the character is drawn over: no art is this colour

struct GpuGame {
    HeadlessPlatform hp{fresh_dir("shot-px"), FIZZARO_TEST_ASSET_DIR};
    GlesRenderer gles{hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", offscreen_window(600, 1000)};
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app{pf, 7, RoomId::room_init, RoomId::room_game};
    GpuGame() {
        for (int i = 0; i < 12; ++i) app.frame();
    }
    Game& g() { return app.game(); }
    void pick_skin(int skin) {
        g().skin = skin;
        if (skin < 8) set_skin_all(g(), skin);
    }
    // The surface as read back from a PNG written by the renderer.
    Png read(SurfaceId s, const std::string& name) {
        const std::string file = hp.files.data_dir() + "/" + name + ".png";
        std::string png;
        EXPECT_TRUE(gles.surface_png(s, png));
        std::ofstream(file, std::ios::binary) << png;
        return Png(file);
    }
};

bool is_key(const Png& p, int x, int y) {
    return p.at(x, y, 0) > 245 && p.at(x, y, 1) < 10 && p.at(x, y, 2) > 245;
}

// A line of text drawn alone, white on black, as the picture draws it: the pixels of its white
// fill (inside the glyphs' dark outline) are where the picture must show it.
std::vector<std::pair<int, int>> fill_of(GpuGame& r, const Font& font, double x, double y, std::string_view text,
                                         double size, HAlign h, const std::string& name) {
    Renderer& gfx = r.gles;
    const SurfaceId s = gfx.surface_create(kShotSize, kShotSize);
    gfx.set_target(s);
    gfx.clear_target(c_black, 1);
    gfx.draw_text(font, x, y, text, size, size, 0.1, c_white, 1, h, VAlign::middle);
    gfx.reset_target();
    const Png p = r.read(s, name);
    gfx.surface_free(s);
    std::vector<std::pair<int, int>> out;
    for (int py = 0; py < p.h; ++py)
        for (int px = 0; px < p.w; ++px)
            if (std::min({p.at(px, py, 0), p.at(px, py, 1), p.at(px, py, 2)}) > 250) out.emplace_back(px, py);
    return out;
}

// The share of `fill` whose pixels in the picture are light: every channel at least `floor`.
double light_share(const Png& pic, const std::vector<std::pair<int, int>>& fill, int floor) {
    int light = 0;
    for (auto [x, y] : fill) light += std::min({pic.at(x, y, 0), pic.at(x, y, 1), pic.at(x, y, 2)}) >= floor;
    return fill.empty() ? 0 : double(light) / double(fill.size());
}

}  // namespace

TEST(SharePixels, TheCharacterStaysInsideThePictureOnEverySkin) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    GpuGame r;
    Renderer& gfx = r.gles;
    const SurfaceId pic = gfx.surface_create(kShotSize, kShotSize);
    ASSERT_TRUE(gfx.surface_exists(pic));
    for (int skin = 0; skin <= 8; ++skin) {
        r.pick_skin(skin);
        for (const double tilt : {-20.0, 0.0, 20.0}) {
            ShotPose pose;
            pose.r = tilt;
            pose.sigma = 1.5;  // the largest a picture picks
            pose.mf = 5;
            const std::string what = "skin " + std::to_string(skin) + " tilted " + std::to_string(int(tilt));
            gfx.set_target(pic);
            gfx.clear_target(kKey, 1);
            draw_shot_character(r.g(), pic, skin, pose);
            gfx.reset_target();
            const Png p = r.read(pic, "chr" + std::to_string(skin) + "_" + std::to_string(int(tilt) + 20));
            ASSERT_TRUE(p.px) << what;
            int edge = 0, drawn = 0, plate = 0;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    const bool ink = !is_key(p, x, y);
                    drawn += ink;
                    if (ink && (x < 3 || y < 3 || x >= p.w - 3 || y >= p.h - 3)) ++edge;
                    plate += std::max({p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2)}) <= 3;
                }
            EXPECT_GT(drawn, 60000) << what << ": the character is drawn";
            EXPECT_EQ(edge, 0) << what << ": the character reaches the picture's edge";
            // The flat triangle sits on its black plate: a rim of pure black shows round it.
            if (skin == 8) {
                EXPECT_GT(plate, 4000) << what << ": the black plate shows";
            }
        }
    }
    gfx.surface_free(pic);
}

TEST(SharePixels, TitleMakerAndScoreReadWhiteOverEveryLayer) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    GpuGame r;
    // The longest score there is, shrunk to its 450 pixels: its first and last digits stand at
    // the band's ends.
    r.g().rizadozeza = 9007199254740992;
    const Font& small = *r.g().ZOQsmallfont;
    const Font& share = *r.g().ZOQsharefont;
    const DottedNumber score = intdots(r.g().rizadozeza);
    const double size = std::min(1.0, 450 / r.gles.text_width(share, score));
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> fill;
        int floor;  // the last pass darkens the corners by a third and the score is tinted
    } lines[] = {
        {"FIZZARO", fill_of(r, small, 10, 495, "FIZZARO", 0.5, HAlign::left, "t"), 120},
        {"GLIMMOX", fill_of(r, small, 502, 495, "GLIMMOX", 0.5, HAlign::right, "m"), 120},
        {"the score", fill_of(r, share, 256, 440, score, size, HAlign::centre, "s"), 100},
    };
    for (const auto& line : lines) ASSERT_GT(line.fill.size(), 200u) << line.what;
    for (const int skin : {0, 2, 8}) {
        r.pick_skin(skin);
        for (int shot = 0; shot < 3; ++shot) {  // other ground and top-layer colours each time
            take_shot(r.g());
            const Png pic = r.read(r.app.scene().one<oUI>().share_page.surf, "pic");
            ASSERT_TRUE(pic.px);
            for (const auto& line : lines)
                EXPECT_GT(light_share(pic, line.fill, line.floor), 0.95)
                    << line.what << " is covered on skin " << skin << ", picture " << shot;
        }
    }
}
