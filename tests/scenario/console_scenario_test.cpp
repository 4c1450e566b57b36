// The console as a tester drives it through the runner: Control with a wrong code leaves it shut,
// Control with the right one opens it; "play", then "loom" with an absurd amount (held to 2^53)
// and one start tap leave the autoplay buying every meme, frenzy mode still on at the end, and no
// analytics event in analytics.jsonl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_rig.h"
#include "fizzaro_settings.h"

TEST(ConsoleScenario, ControlCodeCommandsAndAutoplayThroughAnInputScript) {
    const std::string dir = fresh_dir("console");
    {
        std::ofstream script(dir + "/console.txt");
        script << "20 key Control\n20 answer wrong!\n"
               << "40 key Control\n40 answer " << settings::access_code << "\n40 answer play\n"
               << "60 key Control\n60 answer loom\n60 answer 1e308\n"
               << "80 tap 0 300 600\n";
    }
    const std::string dump = dir + "/s.json";
    const std::string cmd = std::string(FIZZARO_RUNNER) + " --headless --scene game --frames 200 --data-dir " + dir +
                            " --input " + dir + "/console.txt --dump-state " + dump + " 2>" + dir + "/stderr.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    const auto d = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["oGhostPlayer"]["access"], 1);
    EXPECT_EQ(d["oGhostPlayer"]["play"], 1);
    EXPECT_EQ(d["oZOQ"]["ZOQ"], 1) << "120 frames after the only tap";
    for (int i = 0; i < 15; ++i) EXPECT_GE(d["meme"][i].get<int>(), 30) << "one copy a tap of meme " << i;
    EXPECT_GT(d["totalspend"].get<double>(), 1e8);
    EXPECT_LE(d["rizadozeza"].get<double>() + d["totalspend"].get<double>(), 9007199254740992.0 + 1e6);

    std::ifstream log(dir + "/analytics.jsonl");
    int events = 0, lines = 0;
    for (std::string line; std::getline(log, line); ++lines)
        events += nlohmann::json::parse(line)["kind"] == "event" ? 1 : 0;
    EXPECT_EQ(events, 0);
    EXPECT_EQ(lines, 3) << "start, the start-up view and the start tap's";
}
