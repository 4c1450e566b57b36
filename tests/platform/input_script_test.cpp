// The input script of headless runs: events by frame, taps, answers, and one-line errors.
#include <gtest/gtest.h>

#include "platform/input/script.h"
#include "temp_dir.h"

// The script's lines are not in frame order (the tap of frame 1 follows the release of frame 4);
// poll goes by the frame number.
TEST(InputScript, ReplaysEventsOnTheirFrames) {
    ScriptInput s;
    std::string err;
    ASSERT_TRUE(
        s.parse("# a comment\n"
                "2 press 0 100 200   # trailing comment\n"
                "3 move 0 110 210\n"
                "4 release 0\n"
                "1 tap 3 50 60\n"
                "2 key Backspace\n"
                "2 key Control\n"
                "0 answer  open sesame \n"
                "3 wheel -1.5\n"
                "3 wheel 0.5\n",
                err))
        << err;
    InputState in;
    std::string answer;
    // One game frame: begin_frame first, then the events of frame f. The pressed and released
    // marks, the keys and the wheel last one frame, while held and the position stay until an
    // event changes them.
    auto frame = [&](int f) {
        in.begin_frame();
        s.poll(f, in);
    };
    frame(0);
    EXPECT_TRUE(s.next_answer(answer));
    // Of the two spaces after 'answer' the first only separates and the second belongs to the
    // text; the space at the end of the line is dropped.
    EXPECT_EQ(answer, " open sesame") << "the text after 'answer ' is kept as written";
    EXPECT_FALSE(s.next_answer(answer));
    frame(1);
    EXPECT_TRUE(in.pointer[3].pressed && in.pointer[3].held);
    EXPECT_EQ(in.pointer[3].x, 50);
    frame(2);
    EXPECT_TRUE(in.pointer[3].released && !in.pointer[3].held) << "a tap releases in the next frame";
    EXPECT_TRUE(in.pointer[0].pressed && in.pointer[0].held);
    EXPECT_TRUE(in.pressed(Key::Backspace) && in.pressed(Key::Control) && !in.pressed(Key::T));
    frame(3);
    EXPECT_FALSE(in.pointer[0].pressed);
    EXPECT_TRUE(in.pointer[0].held);
    EXPECT_EQ(in.pointer[0].x, 110);
    EXPECT_EQ(in.pointer[0].y, 210);
    EXPECT_FALSE(in.pressed(Key::Backspace));
    EXPECT_EQ(in.wheel, -1) << "the turns of one frame add up";
    frame(4);
    EXPECT_TRUE(in.pointer[0].released && !in.pointer[0].held);
    EXPECT_EQ(in.wheel, 0);
}

TEST(InputScript, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"x press 0 1 2", "line 1: 'x' is not a frame number"},
        {"\n\n-1 press 0 1 2", "line 3: '-1' is not a frame number"},
        {"2147483647 tap 0 1 2", "line 1: '2147483647' is not a frame number"},
        {"5", "line 1: an event is missing"},
        {"5 jump 0 1 2", "line 1: unknown event 'jump'"},
        {"5 press 5 1 2", "line 1: pointer must be 0 to 4"},
        {"5 press 0 1", "line 1: expected 'press <pointer> <x> <y>'"},
        {"5 tap 0 a 2", "line 1: x and y must be numbers"},
        {"5 release", "line 1: expected 'release <pointer>'"},
        {"1 key T\n2 key Shift", "line 2: expected 'key Backspace|T|Control'"},
        {"5 move 0 nan 3", "line 1: x and y must be numbers"},
        {"5 wheel up", "line 1: expected 'wheel <notches>'"},
        {"5 wheel 1 2", "line 1: expected 'wheel <notches>'"},
    };
    for (const auto& c : cases) {
        ScriptInput s;
        std::string err;
        EXPECT_FALSE(s.parse(c.text, err)) << c.text;
        // Searched for rather than compared, so text around the message is allowed.
        EXPECT_NE(err.find(c.error), std::string::npos) << "got: " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line";
    }
}

TEST(InputScript, UnreadableFileIsAnError) {
    TempDir dir;
    ScriptInput s;
    std::string err;
    EXPECT_FALSE(s.load(dir.file("missing.txt"), err));
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    dir.write("ok.txt", "0 tap 0 1 1\n");
    EXPECT_TRUE(s.load(dir.file("ok.txt"), err)) << err;
    // One tap line makes two events, the press on frame 0 and the release on frame 1.
    EXPECT_EQ(s.events().size(), 2u);
}
