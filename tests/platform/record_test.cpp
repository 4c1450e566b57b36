// The session recorder: what a frame's input state held comes back, frame for frame, when its
// script is replayed, including a click within one frame, a release and a new press within one
// frame, moves along one axis, moves without a press, keys, the wheel, the clock (a new frame time
// at an unchanged rate too) and answers.
#include "platform/input/record.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/script.h"
#include "temp_dir.h"

namespace {

// One frame of what the player did, as the SDL backend would leave it.
struct Step {
    int pointer = -1;  // -1: no pointer change
    bool pressed = false, released = false, held = false;
    double x = 0, y = 0;
    bool key_t = false;
    double wheel = 0;
    double fps = 60;
    std::int64_t micros = 16667;
};

}  // namespace

TEST(ScriptRecorder, ReplayGivesBackEveryFrame) {
    const std::vector<Step> steps = {
        {},                                                       // nothing
        {0, true, false, true, 120.5, 300.25},                    // press
        {0, false, false, true, 130, 310},                        // drag
        {0, false, false, true, 130, 340},                        // down only
        {0, false, false, true, 160, 340},                        // across only
        {0, false, true, false, 160, 340},                        // release
        {0, true, true, false, 200, 220},                         // a click inside one frame
        {2, true, false, true, 50, 60},                           // a second finger
        {2, true, true, true, 70, 80},                            // lifted and down again in one frame
        {0, false, false, false, 90, 91, true, -1.5},             // a move without a press, T, the wheel
        {-1, false, false, false, 0, 0, false, 0, 57.25, 17467},  // a slow frame
        {-1, false, false, false, 0, 0, false, 0, 57.25, 17467},
        {2, false, true, false, 70, 80, false, 0, 61.5, 16260},
        {-1, false, false, false, 0, 0, false, 0, 61.5, 20000},  // a longer frame at the same rate
        {-1, false, false, false, 0, 0, false, 0, 61.5, 20000},
    };
    ScriptRecorder rec;
    std::vector<InputState> seen;
    InputState in;
    for (std::size_t f = 0; f < steps.size(); ++f) {
        const Step& s = steps[f];
        in.begin_frame();
        if (s.pointer >= 0) {
            Pointer& p = in.pointer[static_cast<std::size_t>(s.pointer)];
            p.pressed = s.pressed, p.released = s.released, p.held = s.held, p.x = s.x, p.y = s.y;
        }
        in.key_pressed[static_cast<int>(Key::T)] = s.key_t;
        in.wheel = s.wheel;
        rec.frame(static_cast<int>(f), in);
        rec.clock(static_cast<int>(f), s.fps, s.micros);
        seen.push_back(in);
    }
    rec.answer(6, "  loom  me");

    ScriptInput script;
    std::string err;
    ASSERT_TRUE(script.parse(rec.text(), err)) << err << "\n" << rec.text();
    InputState out;
    for (std::size_t f = 0; f < steps.size(); ++f) {
        out.begin_frame();
        script.poll(static_cast<int>(f), out);
        for (int i = 0; i < InputState::kPointers; ++i) {
            const Pointer &a = seen[f].pointer[static_cast<std::size_t>(i)],
                          &b = out.pointer[static_cast<std::size_t>(i)];
            EXPECT_EQ(b.pressed, a.pressed) << "frame " << f << " pointer " << i;
            EXPECT_EQ(b.released, a.released) << "frame " << f << " pointer " << i;
            EXPECT_EQ(b.held, a.held) << "frame " << f << " pointer " << i;
            EXPECT_EQ(b.x, a.x) << "frame " << f << " pointer " << i;
            EXPECT_EQ(b.y, a.y) << "frame " << f << " pointer " << i;
        }
        EXPECT_EQ(out.pressed(Key::T), seen[f].pressed(Key::T)) << "frame " << f;
        EXPECT_EQ(out.wheel, seen[f].wheel) << "frame " << f;
        double fps = 0;
        std::int64_t micros = 0;
        ASSERT_TRUE(script.clock(fps, micros));
        EXPECT_EQ(fps, steps[f].fps) << "frame " << f;
        EXPECT_EQ(micros, steps[f].micros) << "frame " << f;
        std::string answer;
        EXPECT_EQ(script.next_answer(answer), f == 6) << "frame " << f;
        if (f == 6) {
            EXPECT_EQ(answer, "  loom  me");
        }
    }
}

TEST(ScriptRecorder, FileHasHeaderLinesAndFailsWhereItCannotWrite) {
    TempDir dir;
    ScriptRecorder rec;
    std::string err;
    ASSERT_TRUE(rec.open(dir.str() + "/s.txt", "first\nsecond", err)) << err;
    InputState in;
    in.pointer[0].pressed = in.pointer[0].held = true;
    rec.frame(3, in);
    ASSERT_TRUE(rec.close("the end"));
    EXPECT_EQ(rec.text(), "# first\n# second\n3 press 0 0 0\n# the end\n");

    ScriptRecorder nowhere;
    EXPECT_FALSE(nowhere.open(dir.str() + "/missing/s.txt", "", err));
    EXPECT_NE(err.find("missing/s.txt"), std::string::npos) << err;
}
