// The warm-up on the real GPU over the baked game: its list holds every drawing state the game's
// scenes and its worst frenzy draw (so none of them builds its pipeline in the middle of a frenzy),
// and warming up changes no pixel of any frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/worst_frenzy.h"
#include "character/set_skin.h"
#include "core/game_rig.h"
#include "core/startup/app.h"
#include "economy/skin_table.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/gfx/gles/warm_states.h"
#include "screens/oUI.h"
#include "share/take_shot.h"
#include "support/offscreen.h"

namespace {

// The whole game on the GPU, a cold start (room_init, then `after`), reduced flashing `calm`.
struct GpuGame {
    HeadlessPlatform hp;
    GlesRenderer gles;
    Platform pf;
    std::unique_ptr<App> app;
    GpuGame(const std::string& tag, RoomId after, bool calm)
        : hp(fresh_dir(tag), FIZZARO_TEST_ASSET_DIR),
          gles(hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", offscreen_window(600, 1000)),
          pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets} {
        hp.desktop.app.set_prefers_reduced_flashing(calm);
        app = std::make_unique<App>(pf, 3, RoomId::room_init, after);
    }
    Game& g() { return app->game(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame();
    }
    // `n` frames of the worst frenzy, then it ends: `after` frames (or as the benchmarks let it end).
    void frenzy(int n, int after = -1) {
        start_worst_frenzy(g());
        for (int i = 0; i < n; ++i) {
            hold_worst_frenzy(*app, i);
            app->frame();
        }
        if (after < 0) return end_worst_frenzy(*app);
        app->scene().one<oZOQ>().timer = 0;
        frames(after);
    }
};

// What the warm-up draws for the list; each line a state in the form it is written back in.
std::vector<DrawState> listed() {
    for (const char* line : kWarmStates) {
        DrawState s;
        EXPECT_TRUE(parse_draw_state(line, s)) << "not a state: " << line;
        EXPECT_EQ(draw_state_line(s, DrawState::kUnits).substr(0, std::string(line).size()), line)
            << "not in the form it is written back in";
    }
    return warm_up_states(kWarmStates);
}

int units_of(const DrawState& s) {
    int n = 0;
    for (int u = 0; u < DrawState::kUnits; ++u)
        if (s.tex[static_cast<std::size_t>(u)]) n = u + 1;
    return n;
}

// The states drawn that the list misses, as lines to add to it.
std::string missing(const std::vector<DrawState>& drawn, const std::vector<DrawState>& list) {
    std::string out;
    for (const DrawState& s : drawn)
        if (std::find(list.begin(), list.end(), s) == list.end())
            out += "    \"" + draw_state_line(s, units_of(s)) + "\",\n";
    return out;
}

TEST(WarmUp, ItsListHoldsEveryStateTheScenesAndTheWorstFrenzyDraw) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    const std::vector<DrawState> list = listed();
    {
        GpuGame intro("warm-intro", RoomId::room_warning, false);
        intro.frames(480);  // the intro, then the warning screen
        const std::string m = missing(intro.gles.drawn_states(), list);
        EXPECT_TRUE(m.empty()) << "the intro draws states the warm-up list misses:\n" << m;
    }
    for (const bool calm : {false, true}) {
        GpuGame game(calm ? "warm-calm" : "warm-game", RoomId::room_game, calm);
        game.frames(60);
        for (int skin = calm ? 0 : kSkins - 1; skin >= 0; --skin) {
            game.g().skin = skin;
            set_skin_all(game.g(), skin);
            game.frames(20);
            // the first skin's as long as the benchmarks let each effect come in; the others' to
            // show their art in a frenzy
            if (calm || skin == 0)
                game.frenzy(calm ? 120 : kBenchSettle);
            else
                game.frenzy(30, 30);
        }
        if (!calm) {
            oUI& ui = game.app->scene().one<oUI>();
            for (int page = 1; page <= 2; ++page) {
                ui.store = page, ui.story = 0;
                game.frames(60);
                ui.store = 0;
                game.frames(60);
            }
            ui.sharep = 1;
            ui.share_page.shareflash = 1;
            take_shot(game.g());
            game.frames(60);
            ui.sharep = 0;
            game.frames(60);
        }
        const std::string m = missing(game.gles.drawn_states(), list);
        EXPECT_TRUE(m.empty()) << (calm ? "with reduced flashing, " : "")
                               << "the game draws states the warm-up list misses:\n"
                               << m;
    }
}

// A cold start shows black in the frames the warm-up may take longer in, and not after them.
TEST(WarmUp, TheColdStartsDarkFramesShowBlack) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    GpuGame game("warm-dark", RoomId::room_warning, false);
    const Rgb black{0, 0, 0};
    for (int f = 0; f < 200; ++f) {
        game.app->frame();
        Picture p;
        ASSERT_TRUE(p.read(game.gles)) << "frame " << f;
        if (f < kWarmDarkFrames) {
            ASSERT_EQ(p.ink(0, p.h, black), 0) << "frame " << f << " shows something";
        } else if (f == 199) {
            EXPECT_GT(p.ink(0, p.h, black), 1000) << "the intro shows nothing by its 200th frame";
        }
    }
}

// The same game twice, the second warming up one state a frame while the game screen and a frenzy
// are drawn: every frame reads back the same, and by the end every listed state has been drawn; a
// line naming no program, or no state, is passed over.
TEST(WarmUp, ChangesNoPixelAndDrawsEveryListedState) {
    if (!offscreen_window(600, 1000)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    std::vector<const char*> lines(std::begin(kWarmStates), std::end(kWarmStates));
    lines.push_back("shader_no_such_program normal f none screen l00");
    lines.push_back("sprite sideways f none screen l00");
    constexpr int kFrames = 120;
    std::vector<std::vector<std::uint8_t>> plain;
    for (const bool warm : {false, true}) {
        GpuGame game(warm ? "warm-px-on" : "warm-px-off", RoomId::room_game, false);
        if (warm) game.gles.start_warm_up(lines, 0);
        for (int f = 0; f < kFrames; ++f) {
            if (f == 30) start_worst_frenzy(game.g());
            if (f >= 30) hold_worst_frenzy(*game.app, f);
            game.app->frame();
            Picture p;
            ASSERT_TRUE(p.read(game.gles)) << "frame " << f;
            if (!warm) {
                plain.push_back(std::move(p.rgba));
                continue;
            }
            ASSERT_TRUE(p.rgba == plain[static_cast<std::size_t>(f)]) << "frame " << f << " differs with the warm-up";
        }
        if (!warm) continue;
        EXPECT_FALSE(game.gles.warming_up());
        EXPECT_GT(game.gles.warm_draws(), 0);
        const std::vector<DrawState> drawn = game.gles.drawn_states();
        for (const DrawState& s : listed())
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), s), drawn.end())
                << "not warmed: " << draw_state_line(s, units_of(s));
    }
}

}  // namespace
