// The frame contract of the runtime: phase order, kind order, entities made or destroyed in the
// middle of a phase, draw depth order, the room switch at the end of a frame, and a steady state
// that allocates nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless.h"

// ---- allocation counter (for the steady-state test) ----
// NOTE: the sanitizers bring their own operator new; the counter is left out of those builds.
#if defined(__SANITIZE_ADDRESS__)
#define FZ_COUNT_ALLOCATIONS 0
#else
#define FZ_COUNT_ALLOCATIONS 1
#endif
namespace {
std::atomic<long> g_allocations{0};
}
#if FZ_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// NOTE: GCC cannot see that these frees pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace {

std::vector<std::string> g_log;

// Logs every handler as "<tag>.<handler>".
template <Kind K>
struct Probe : EntityOf<K> {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void log(const char* what) { g_log.push_back(tag + "." + what); }
    void create(Game&) override { log("create"); }
    void begin_update(Game&) override { log("begin_update"); }
    void alarm(Game&, int i) override { log(i == 0 ? "alarm0" : "alarm"); }
    void update(Game&) override { log("update"); }
    void draw(Game&) override { log("draw"); }
    void overlay_begin(Game&) override { log("overlay_begin"); }
    void overlay(Game&) override { log("overlay"); }
    void overlay_end(Game&) override { log("overlay_end"); }
    void destroy(Game&) override { log("destroy"); }
};

class Runtime : public ::testing::Test {
  protected:
    Runtime()
        : dir_(std::filesystem::temp_directory_path() /
               ("fz_runtime_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          hp_(dir_.string(), FIZZARO_TEST_ASSET_DIR),
          g_(hp_.platform(), 1),
          scene_(RoomId::room_demo, g_, 600, 1000) {
        g_.scene = &scene_;
        g_log.clear();
    }
    ~Runtime() override {
        g_.scene = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> frame_log() {
        g_log.clear();
        scene_.run_frame(hp_.gfx);
        return g_log;
    }

    std::filesystem::path dir_;
    HeadlessPlatform hp_;
    Game g_;
    Scene scene_;
};

using V = std::vector<std::string>;

TEST_F(Runtime, PhasesRunInOrderAndAlarmsCountWholeFrames) {
    auto& e = scene_.make<Probe<Kind::oText>>(0, 0, "a");
    e.alarm_frames[0] = 2;
    EXPECT_EQ(frame_log(),
              (V{"a.begin_update", "a.update", "a.draw", "a.overlay_begin", "a.overlay", "a.overlay_end"}));
    EXPECT_EQ(frame_log(),
              (V{"a.begin_update", "a.alarm0", "a.update", "a.draw", "a.overlay_begin", "a.overlay", "a.overlay_end"}));
    EXPECT_EQ(e.alarm_frames[0], -1);
}

TEST_F(Runtime, UpdatesRunByKindOrderNotCreationOrder) {
    scene_.make<Probe<Kind::oIntro>>(0, 0, "intro");
    scene_.make<Probe<Kind::oShadow>>(0, 0, "shadow");
    scene_.make<Probe<Kind::oUI>>(0, 0, "ui");
    scene_.make<Probe<Kind::oSound>>(0, 0, "sound");
    scene_.make<Probe<Kind::oZOQ>>(0, 0, "zoq");
    scene_.make<Probe<Kind::oText>>(0, 0, "text");
    g_log.clear();
    scene_.run_update();
    EXPECT_EQ(g_log, (V{"text.update", "zoq.update", "sound.update", "ui.update", "shadow.update", "intro.update"}));
}

// Makes a Probe "child" of kind oIntro during its update, or destroys `victim` there.
struct Maker : EntityOf<Kind::oScore> {
    Entity* victim = nullptr;
    bool make = false;
    void update(Game& g) override {
        g_log.push_back("maker.update");
        if (make) g.room().make<Probe<Kind::oIntro>>(0, 0, "child");  // a later kind: still waits
        if (victim) g.room().destroy(*victim);
        make = false, victim = nullptr;
    }
};

TEST_F(Runtime, EntityMadeMidPhaseCreatesAtOnceAndJoinsFromTheNextPhase) {
    scene_.make<Maker>(0, 0).make = true;
    const V log = frame_log();
    EXPECT_EQ(log, (V{"maker.update", "child.create", "child.draw", "child.overlay_begin", "child.overlay",
                      "child.overlay_end"}));
    EXPECT_EQ(scene_.count<Probe<Kind::oIntro>>(), 1);
    EXPECT_EQ(frame_log(), (V{"child.begin_update", "maker.update", "child.update", "child.draw", "child.overlay_begin",
                              "child.overlay", "child.overlay_end"}));
}

TEST_F(Runtime, EntityDestroyedMidPhaseIsSkippedAndFreedAtFrameEnd) {
    auto& later = scene_.make<Probe<Kind::oUI>>(0, 0, "later");  // oUI runs after oScore
    auto& maker = scene_.make<Maker>(0, 0);
    maker.victim = &later;
    g_log.clear();
    scene_.run_begin_update();
    scene_.run_alarms();
    scene_.run_update();
    EXPECT_EQ(g_log, (V{"later.begin_update", "maker.update", "later.destroy"}));
    EXPECT_FALSE(scene_.exists<Probe<Kind::oUI>>());
    EXPECT_EQ(scene_.count_all(), 1);
    g_log.clear();
    scene_.run_paths();
    scene_.run_draw();
    scene_.run_overlay();
    scene_.end_frame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(scene_.count_all(), 1);
}

TEST_F(Runtime, DestroyTwiceRunsDestroyOnce) {
    auto& e = scene_.make<Probe<Kind::oText>>(0, 0, "e");
    scene_.destroy(e);
    scene_.destroy(e);
    EXPECT_EQ(g_log, (V{"e.create", "e.destroy"}));
}

// Draws log "<depth>:<tag>".
template <Kind K>
struct Layer : EntityOf<K> {
    std::string tag;
    explicit Layer(int d, std::string t) : tag(std::move(t)) { this->depth = d; }
    void draw(Game&) override { g_log.push_back("draw " + tag); }
    void overlay(Game&) override { g_log.push_back("overlay " + tag); }
};

TEST_F(Runtime, DrawAndOverlayGoDeepestFirstThenCreationOrder) {
    scene_.make<Layer<Kind::oText>>(0, 0, 5, "a5");
    scene_.make<Layer<Kind::oZOQ>>(0, 0, -3, "b-3");
    scene_.make<Layer<Kind::oIntro>>(0, 0, 10, "c10");
    scene_.make<Layer<Kind::oCross>>(0, 0, 5, "d5");
    scene_.run_draw();
    scene_.run_overlay();
    EXPECT_EQ(g_log, (V{"draw c10", "draw a5", "draw d5", "draw b-3", "overlay c10", "overlay a5", "overlay d5",
                        "overlay b-3"}));
}

// Moves itself to the front while drawing, or makes a layer that should join the overlays.
struct Shifter : EntityOf<Kind::oZOQ> {
    int to_depth = 0;
    bool spawn = false;
    void draw(Game& g) override {
        g_log.push_back("draw shifter");
        if (spawn) g.room().make<Layer<Kind::oText>>(0, 0, 7, "new7");
        this->depth = to_depth;
    }
    void overlay(Game&) override { g_log.push_back("overlay shifter"); }
};

TEST_F(Runtime, OverlayOrderFollowsWhatTheDrawPhaseChanged) {
    struct Case {
        int to_depth;
        bool spawn;
        V overlays;
    };
    const Case cases[] = {
        {5, false, {"overlay a9", "overlay shifter", "overlay b1"}},   // same depth: the one sort serves all
        {-2, false, {"overlay a9", "overlay b1", "overlay shifter"}},  // moved behind b1 while drawing
        {5, true, {"overlay a9", "overlay new7", "overlay shifter", "overlay b1"}},  // made while drawing
    };
    for (const Case& c : cases) {
        Scene room(RoomId::room_demo, g_, 600, 1000);
        g_.scene = &room;
        room.make<Layer<Kind::oIntro>>(0, 0, 9, "a9");
        auto& s = room.make<Shifter>(0, 0);
        s.depth = 5, s.to_depth = c.to_depth, s.spawn = c.spawn;
        room.make<Layer<Kind::oCross>>(0, 0, 1, "b1");
        g_log.clear();
        room.run_draw();
        EXPECT_EQ(g_log, (V{"draw a9", "draw shifter", "draw b1"})) << c.to_depth;
        g_log.clear();
        const unsigned sorts = room.depth_sorts();
        room.run_overlay();
        EXPECT_EQ(g_log, c.overlays) << c.to_depth << " " << c.spawn;
        EXPECT_EQ(room.depth_sorts() - sorts, c.overlays.size() == 3 && c.to_depth == 5 ? 0u : 1u);
        room.end_frame();
    }
    g_.scene = &scene_;
}

struct Switcher : EntityOf<Kind::oZOQ> {
    void update(Game& g) override { g.room().request_switch(RoomId::room_game); }
    void draw(Game&) override { g_log.push_back("still drawn"); }
};

TEST_F(Runtime, SwitchRequestWaitsForTheEndOfTheFrame) {
    scene_.make<Switcher>(0, 0);
    EXPECT_EQ(scene_.pending_switch(), RoomId::none);
    EXPECT_EQ(frame_log(), V{"still drawn"});
    EXPECT_EQ(scene_.pending_switch(), RoomId::room_game);
}

TEST_F(Runtime, SceneEndRunsDestroyOfEveryLiveEntity) {
    {
        Scene room(RoomId::room_demo, g_, 600, 1000);
        room.make<Probe<Kind::oText>>(0, 0, "x");
        room.make<Probe<Kind::oUI>>(0, 0, "y");
    }
    EXPECT_EQ(g_log, (V{"x.create", "y.create", "x.destroy", "y.destroy"}));
}

// Leaves `left` entities of its own kind behind when destroyed.
struct Leaver : EntityOf<Kind::oExplosion> {
    int left = 0;
    void destroy(Game& g) override {
        g_log.push_back("leaver.destroy");
        for (int i = 0; i < left; ++i) g.room().make<Leaver>(0, 0);
    }
};

TEST_F(Runtime, EntitiesMadeWhileTheSceneEndsAreDestroyedToo) {
    {
        Scene room(RoomId::room_demo, g_, 600, 1000);
        g_.scene = &room;
        for (int i = 0; i < 20; ++i) room.make<Leaver>(0, 0).left = 1;  // enough to make the list grow
    }
    g_.scene = &scene_;
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "leaver.destroy"), 40);
}

struct Busy : EntityOf<Kind::oCross> {
    double v = 0;
    void update(Game&) override { v += 1; }
    void draw(Game& g) override { g.pf.gfx.draw_rectangle(0, 0, v, v, c_white); }
};

TEST_F(Runtime, SteadyStateAllocatesNothingPerFrame) {
    if (!FZ_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer build replaces operator new";
    for (int i = 0; i < 40; ++i) scene_.make<Busy>(i, i).depth = i % 7;
    for (int i = 0; i < 5; ++i) {  // reach the buffers' working sizes
        hp_.gfx.clear();
        scene_.run_frame(hp_.gfx);
    }
    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) {
        hp_.gfx.clear();
        scene_.run_frame(hp_.gfx);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    for (int i = 0; i < 100; ++i) scene_.make<Busy>(0, 0);  // more than the pool keeps spare
    EXPECT_GT(g_allocations.load() - before, 0) << "the counter must see new entities";
}

// Lives a few frames, as the frenzy's pop-ups and crosses do.
struct Brief : EntityOf<Kind::oScore> {
    int left = 0;
    void update(Game& g) override {
        if (--left <= 0) g.room().destroy(*this);
    }
};

TEST_F(Runtime, EntitiesComingAndGoingAllocateNothingOnceWarm) {
    if (!FZ_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer build replaces operator new";
    auto churn = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int k = 0; k < 6; ++k) scene_.make<Brief>(k, f).left = 1 + (f + k) % 9;
            hp_.gfx.clear();
            scene_.run_frame(hp_.gfx);
        }
    };
    churn(30);  // the pools and lists reach their working sizes
    const long before = g_allocations.load();
    const unsigned sorts = scene_.depth_sorts();
    churn(200);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(scene_.depth_sorts() - sorts, 200u) << "one sort a frame";
    EXPECT_GT(scene_.count<Brief>(), 20);
}

// A burst climbing to a new peak (the frenzy's bottles, cats and bills) takes its storage in a
// few large steps, not one allocation at each new entity.
TEST_F(Runtime, AKindClimbingToItsPeakAllocatesInAFewSteps) {
    if (!FZ_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer build replaces operator new";
    int allocating_makes = 0;
    for (int i = 0; i < 500; ++i) {
        const long before = g_allocations.load();
        scene_.make<Brief>(0, 0).left = 1000;
        allocating_makes += g_allocations.load() > before;
    }
    EXPECT_LE(allocating_makes, 14) << "of 500 entities made";
}

// The game room reserves the frenzy's kinds up front: the first few of a kind then cost nothing
// in the frame that makes them, and a kind already holding blocks is left as it is.
TEST_F(Runtime, ReservedBlocksMakeAKindsFirstEntitiesWithoutAllocating) {
    if (!FZ_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer build replaces operator new";
    // Eight, and more than a kind's list holds before it grows.
    for (const std::size_t n : {std::size_t{8}, std::size_t{40}}) {
        Scene scene(RoomId::room_demo, g_, 600, 1000);
        scene.reserve_blocks<Brief>(n);
        long before = g_allocations.load();
        for (std::size_t i = 0; i < n; ++i) scene.make<Brief>(0, 0).left = 1;
        EXPECT_EQ(g_allocations.load() - before, 0) << n;
        scene.make<Brief>(0, 0).left = 1;
        EXPECT_GT(g_allocations.load() - before, 0) << n << ": one past them takes a new block";
        before = g_allocations.load();
        scene.reserve_blocks<Brief>(n);  // spare blocks left from that one's batch
        EXPECT_EQ(g_allocations.load() - before, 0) << n;
    }
}

}  // namespace
