// The atlas pages on the GLES renderer: none loads before it is drawn, a first draw finishes its
// page before it shows, a prefetch brings the rest, and a broken page is said once, never a crash.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gfx/gles_fixture.h"
#include "platform/assets/arrival.h"

namespace {
std::string baked_text(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void blank_frame(Renderer& r) {
    r.begin_world(c_black);
    r.begin_overlay();
    r.end_frame();
}

// The two-page test atlas, its manifest opening with `fields` (page tiers).
std::string atlas_with(const std::string& name, const char* fields) {
    const std::string dir = test_atlas::make(name, FIZZARO_SOURCE_DIR "/src/shaders");
    std::string text = baked_text(dir + "/manifest.json");
    text.replace(text.find('{'), 1, std::string("{") + fields);
    std::ofstream(dir + "/manifest.json") << text;
    return dir;
}

// NOTE: the workers decode while frames go by; a frame uploads what is ready.
void frames_until_resident(GlesRenderer& gfx, int pages) {
    for (int i = 0; i < 500 && gfx.pages_resident() < pages; ++i) {
        blank_frame(gfx);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
}  // namespace

TEST_F(GlesTest, PagesLoadWhenFirstDrawnAndTheRestOncePrefetched) {
    EXPECT_EQ(gfx->pages_resident(), 0);
    blank_frame(*r);
    EXPECT_EQ(gfx->pages_resident(), 0) << "nothing drawn, nothing loaded before a prefetch";
    r->begin_world(c_black);
    r->begin_overlay();
    r->draw_sprite(assets.sprite("sYellow"), 0, 10, 10);  // page 1, in a batch with page 0's below
    r->draw_sprite(assets.sprite("sRed"), 0, 40, 50);
    r->draw_sprite(assets.sprite("sYellow"), 0, 80, 10);
    finish();
    expect_probes({
        {"page 1's sprite, drawn by its first use", 18, 18, 255, 255, 0},
        {"page 0's sprite in the same frame", 40, 50, 255, 0, 0},
        {"page 1 again after page 0", 88, 18, 255, 255, 0},
    });
    EXPECT_EQ(gfx->pages_resident(), 2);
}

TEST_F(GlesTest, APrefetchBringsEveryPageWithoutADraw) {
    r->prefetch_pages();
    frames_until_resident(*gfx, 2);
    EXPECT_EQ(gfx->pages_resident(), 2);
    r->begin_world(c_black);
    r->begin_overlay();
    r->draw_sprite(assets.sprite("sWhite"), 0, 0, 0);
    finish();
    expect_probes({{"a prefetched page draws", 8, 8, 255, 255, 255}});
}

TEST(GlesPages, AfterTheFirstFrameTheEarlyPagesFollowAndNoOthers) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("earlypages", R"("early_pages": 1,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    ASSERT_EQ(assets.early_pages(), 1);
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    frames_until_resident(gfx, 1);
    for (int i = 0; i < 5; ++i) blank_frame(gfx);
    ASSERT_EQ(gfx.pages_resident(), 1);
    Renderer& r = gfx;
    r.begin_world(c_black);
    r.begin_overlay();
    r.draw_sprite(assets.sprite("sRed"), 0, 0, 0);  // page 0: already there
    r.end_frame();
    EXPECT_EQ(gfx.pages_resident(), 1) << "the page fetched was not the early one";
}

// The game screen's pages follow their call and nothing more; the rest wait for the call that wants
// every page. Without the field every page counts as the game screen's.
TEST(GlesPages, TheGameScreensPagesFollowTheirCallAndTheRestTheirs) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    Assets whole;
    ASSERT_TRUE(whole.load(test_atlas::make("gamepages", FIZZARO_SOURCE_DIR "/src/shaders")));
    EXPECT_EQ(whole.game_pages(), 2);
    const std::string dir = atlas_with("gamepages", R"("early_pages": 0, "game_pages": 1,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    const auto frames_until = [&](int pages) {
        frames_until_resident(gfx, pages);
        for (int i = 0; i < 5; ++i) blank_frame(gfx);
        return gfx.pages_resident();
    };
    EXPECT_EQ(frames_until(1), 0) << "no page before a call asks";
    gfx.prefetch_game_pages();
    EXPECT_EQ(frames_until(2), 1) << "the game screen's call brought more than its page";
    gfx.prefetch_pages();
    EXPECT_EQ(frames_until(2), 2);
    EXPECT_EQ(gfx.page_waits().pages, 0) << "nothing was drawn, so no draw waited";
}

// A second into the game scene a first screens' page it has not drawn is let go; drawn again, it is
// decoded again (a wait, counted) and shows as before, and stays from then on.
TEST(GlesPages, AnUnusedEarlyPageIsReleasedAndComesBackWhenDrawn) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("releasedpages", R"("early_pages": 1, "game_pages": 2,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    Renderer& r = gfx;
    const auto frame = [&](const char* sprite) {
        r.begin_world(c_black);
        r.begin_overlay();
        if (sprite) r.draw_sprite(assets.sprite(sprite), 0, 40, 50);
        r.end_frame();
    };
    frame("sRed");  // page 0, the early one
    gfx.prefetch_game_pages();
    for (int i = 0; i < 59; ++i) frame(nullptr);
    EXPECT_EQ(gfx.pages_released(), 0) << "let go before the game scene's first second ended";
    for (int i = 0; i < 5; ++i) frame("sYellow");  // page 1, the game screen's
    EXPECT_EQ(gfx.pages_released(), 1);
    for (int i = 0; i < 70; ++i) frame("sYellow");
    EXPECT_EQ(gfx.pages_resident(), 1) << "the game screen's page was let go, or the early one stayed";
    const int waits = gfx.page_waits().pages;
    frame("sRed");
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx.read_frame(rgba, w, h));
    const std::size_t at = (static_cast<std::size_t>(50) * static_cast<std::size_t>(w) + 40) * 4;
    EXPECT_EQ(rgba[at], 255);
    EXPECT_EQ(rgba[at + 1], 0) << "the released page's sprite drew white or nothing";
    EXPECT_EQ(gfx.page_waits().pages, waits + 1);
    EXPECT_EQ(gfx.page_waits().again, 1);
    for (int i = 0; i < 130; ++i) frame(nullptr);
    EXPECT_EQ(gfx.pages_resident(), 2) << "a page drawn again was let go a second time";
}

// Only the intro's pages are let go: an early page past them holds art drawn again later (the eye,
// the captions' font), so it stays through a game-scene second that does not draw it.
TEST(GlesPages, OnlyTheIntroPagesAreReleased) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("intropages", R"("early_pages": 2, "intro_pages": 1, "game_pages": 2,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    ASSERT_EQ(assets.intro_pages(), 1);
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    frames_until_resident(gfx, 2);
    ASSERT_EQ(gfx.pages_resident(), 2) << "the early pages did not follow the first frame";
    gfx.prefetch_game_pages();
    for (int i = 0; i < 130; ++i) blank_frame(gfx);
    EXPECT_EQ(gfx.pages_released(), 1) << "the intro's page stayed, or the page past it went too";
    EXPECT_EQ(gfx.pages_resident(), 1);
}

// A page beyond the game screen's goes once it has gone a while undrawn with no call saying it is
// likely; while such calls go on it stays, drawn or not. The next call brings it back before any
// draw needs it, so the draw does not wait; the game screen's page stays throughout.
TEST(GlesPages, ALatePageGoesWhenUndrawnAndUnlikelyAndAHintBringsItBackAhead) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("latepages", R"("early_pages": 0, "game_pages": 1,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    Renderer& r = gfx;
    const auto frame = [&](const char* sprite) {
        r.begin_world(c_black);
        r.begin_overlay();
        if (sprite) r.draw_sprite(assets.sprite(sprite), 0, 40, 50);
        r.end_frame();
    };
    gfx.prefetch_game_pages();
    gfx.prefetch_pages();
    frames_until_resident(gfx, 2);
    ASSERT_EQ(gfx.pages_resident(), 2);
    frame("sYellow");
    const int idle = GlesRenderer::kIdlePageFrames;
    for (int i = 0; i < idle - 2; ++i) frame(nullptr);
    EXPECT_EQ(gfx.pages_resident(), 2) << "let go before it had gone the while undrawn";
    for (int i = 0; i < 2 * idle; ++i) {
        gfx.prefetch_pages();
        frame(nullptr);
    }
    EXPECT_EQ(gfx.pages_resident(), 2) << "let go while it was still likely";
    for (int i = 0; i < idle + 1; ++i) frame(nullptr);
    EXPECT_EQ(gfx.pages_resident(), 1) << "the late page stayed, or the game screen's went";
    EXPECT_EQ(gfx.pages_released(), 1);
    const int waits = gfx.page_waits().pages;
    gfx.prefetch_pages();
    frames_until_resident(gfx, 2);
    EXPECT_EQ(gfx.pages_resident(), 2) << "the call did not bring it back";
    frame("sYellow");
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx.read_frame(rgba, w, h));
    const std::size_t at = (static_cast<std::size_t>(50) * static_cast<std::size_t>(w) + 40) * 4;
    EXPECT_EQ(rgba[at + 2], 0) << "the page brought back drew white or nothing";
    EXPECT_EQ(rgba[at + 1], 255);
    EXPECT_EQ(gfx.page_waits().pages, waits) << "a draw waited for the page brought back ahead";
}

// The frame after a page is let go (once frames drew into several targets) makes the driver drop what
// its older scenes drew from, just before that frame is shown: it still shows what it drew, and the
// next ones too.
TEST(GlesPages, TheFrameAfterAPageIsLetGoShowsWhatItDrew) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("letgoframe", R"("early_pages": 0, "game_pages": 1,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    Renderer& r = gfx;
    const auto frame = [&](const char* sprite) {
        r.begin_world(0x0000FF);
        r.begin_overlay();
        if (sprite) r.draw_sprite(assets.sprite(sprite), 0, 40, 50);
        r.end_frame();
    };
    gfx.prefetch_game_pages();
    gfx.prefetch_pages();
    frames_until_resident(gfx, 2);
    ASSERT_EQ(gfx.pages_resident(), 2);
    // as a frenzy's frames do, it draws into one target after another
    const SurfaceId s = r.surface_create(32, 32);
    r.begin_world(c_black);
    r.set_target(s);
    r.draw_sprite(assets.sprite("sYellow"), 0, 0, 0);
    r.reset_target();
    r.begin_overlay();
    r.draw_surface(s, 0, 0);
    r.end_frame();
    r.surface_free(s);
    for (int i = 0; i < 2 * GlesRenderer::kIdlePageFrames && gfx.pages_resident() == 2; ++i) frame(nullptr);
    ASSERT_EQ(gfx.pages_resident(), 1) << "the late page was never let go";
    for (int shown = 0; shown < 2; ++shown) {
        frame("sRed");  // the first of these is the frame after the page went
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(gfx.read_frame(rgba, w, h));
        const auto px = [&](int x, int y) {
            return rgba.data() +
                   (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        };
        EXPECT_EQ(px(40, 50)[0], 255) << "frame " << shown << " after: the sprite drawn is missing";
        EXPECT_EQ(px(40, 50)[2], 0) << "frame " << shown << " after";
        EXPECT_EQ(px(5, 5)[2], 255) << "frame " << shown << " after: the clear colour is missing";
        EXPECT_EQ(px(5, 5)[0], 0) << "frame " << shown << " after";
    }
}

// A frame's end uploads no more than its budget: a page goes up a few rows a frame, and a draw that
// needs a page half up finishes it first, so the picture is whole.
// NOTE: the workers may finish either page first (page 1 is a sixteenth of page 0), and a ready page
// is not held back behind one still decoding, so the test follows whichever goes up first.
TEST(GlesPages, PagesGoUpWithinTheBudgetAndADrawFinishesAHalfUploadedOne) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = atlas_with("budgetpages", R"("early_pages": 0, "game_pages": 2,)");
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    gfx.set_upload_budget(1);  // a row a frame
    gfx.prefetch_game_pages();
    int frames = 0;
    for (; frames < 1000 && gfx.pages_resident() < 1; ++frames) {
        blank_frame(gfx);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(gfx.pages_resident(), 1);
    struct Page {
        int rows;
        const char* sprite;  // one on the other page
        std::uint8_t green;  // that sprite's
    };
    const bool page0_first = gfx.page_bytes_resident() == std::size_t{64} * 64 * 4;
    const Page first = page0_first ? Page{64, "sYellow", 255} : Page{16, "sRed", 0};
    EXPECT_GE(frames, first.rows) << "the first page's " << first.rows << " rows went up faster than a row a frame";
    for (int i = 0; i < 3; ++i) blank_frame(gfx);
    ASSERT_EQ(gfx.pages_resident(), 1) << "the second page went up faster than a row a frame";
    const int waits = gfx.page_waits().pages;
    Renderer& r = gfx;
    r.begin_world(c_black);
    r.begin_overlay();
    r.draw_sprite(assets.sprite(first.sprite), 0, 40, 50);
    r.end_frame();
    EXPECT_EQ(gfx.page_waits().pages, waits + 1);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx.read_frame(rgba, w, h));
    const int top = std::string(first.sprite) == "sRed" ? 50 - 8 : 50;  // sRed's origin is its middle
    for (const int y : {top, top + 15}) {                               // the sprite's first and last rows
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + 45) * 4;
        EXPECT_EQ(rgba[at], 255) << first.sprite << " row " << y;
        EXPECT_EQ(rgba[at + 1], first.green) << first.sprite << " row " << y << " of a page half uploaded";
    }
    EXPECT_EQ(gfx.pages_resident(), 2);
}

// A page whose header reads but whose image data is broken passes the manifest's checks; the
// renderer says so once when the page is first needed and draws on.
TEST(GlesPages, BrokenPageImageIsReportedWhenFirstNeeded) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = test_atlas::make("brokenpage", FIZZARO_SOURCE_DIR "/src/shaders");
    std::filesystem::resize_file(dir + "/page1.png", 40);  // the signature and the size header, no image data
    Assets assets;
    ASSERT_TRUE(assets.load(dir)) << "the header alone passes";
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    Renderer& r = gfx;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 2; ++frame) {
        r.begin_world(c_black);
        r.begin_overlay();
        r.draw_sprite(assets.sprite("sYellow"), 0, 10, 10);
        r.draw_sprite(assets.sprite("sRed"), 0, 40, 50);
        r.end_frame();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gfx.page_errors().size(), 1u);
    EXPECT_NE(gfx.page_errors()[0].find("page1.png"), std::string::npos) << gfx.page_errors()[0];
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("fizzaro: ", 0), 0u) << err;
    Picture frame;
    ASSERT_TRUE(frame.read(r));
    EXPECT_EQ(frame.at(40, 50), (Rgb{255, 0, 0})) << "the sound page still draws";
}

// A page a browser is still fetching draws as nothing, is never taken for broken (not by a draw,
// not by a prefetch), is asked for when drawn, and draws as soon as it has come.
TEST(GlesPages, APageOnItsWayDrawsAsNothingUntilItComes) {
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir =
        atlas_with("arriving", R"("page_sizes": [[64, 64], [16, 16]], "early_pages": 1, "game_pages": 1,)");
    namespace fs = std::filesystem;
    fs::rename(dir + "/page1.png", dir + "/page1.later");
    static int wanted = 0;
    static std::vector<std::string> taken;
    wanted = 0, taken.clear();
    asset_arrival::set_hooks(
        [](const std::string& file, bool want) {
            const bool coming = file.ends_with("/page1.png") && !fs::exists(file);
            wanted += coming && want;
            return coming;
        },
        [](const std::string& file) { taken.push_back(file); });
    struct Unhook {
        ~Unhook() { asset_arrival::set_hooks(nullptr, nullptr); }
    } unhook;
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
    Renderer& r = gfx;
    const auto frame = [&] {
        r.begin_world(c_black);
        r.begin_overlay();
        r.draw_sprite(assets.sprite("sYellow"), 0, 10, 10);  // page 1, on its way
        r.draw_sprite(assets.sprite("sRed"), 0, 40, 50);     // page 0, there
        r.end_frame();
    };
    testing::internal::CaptureStderr();
    frame();
    gfx.prefetch_pages();
    for (int i = 0; i < 5; ++i) frame();
    Picture before;
    ASSERT_TRUE(before.read(r));
    EXPECT_EQ(before.at(18, 18), (Rgb{0, 0, 0})) << "a page on its way drew something";
    EXPECT_EQ(before.at(40, 50), (Rgb{255, 0, 0})) << "the page that is there stopped drawing";
    EXPECT_GE(wanted, 1) << "the draw did not ask for its page";
    EXPECT_TRUE(gfx.page_errors().empty()) << gfx.page_errors().front();
    fs::rename(dir + "/page1.later", dir + "/page1.png");
    frame();
    Picture after;
    ASSERT_TRUE(after.read(r));
    EXPECT_EQ(after.at(18, 18), (Rgb{255, 255, 0})) << "the page that came does not draw";
    EXPECT_TRUE(gfx.page_errors().empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(taken, (std::vector<std::string>{dir + "/page0.png", dir + "/page1.png"}))
        << "the pages on the GPU were not handed back, once each";
}
