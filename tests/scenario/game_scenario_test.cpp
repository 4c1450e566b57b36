// End to end through the runner: taps into frenzy mode, Backspace saves and ends the app, the save
// deciphers with the build's key, and a second run on the same data directory resumes from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"

namespace {

nlohmann::json run_game(const std::string& dir) {
    const std::string dump = dir + "/s.json";
    const std::string cmd = std::string(FIZZARO_RUNNER) + " --headless --scene game --frames 400 --data-dir " + dir +
                            " --input " + FIZZARO_SOURCE_DIR + "/tests/scenario/taps.txt --dump-state " + dump + " 2>" +
                            dir + "/stderr.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(GameScenario, TapsSaveAndResume) {
    const std::string dir = fresh_dir("scenario");
    const auto first = run_game(dir);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["scene"], "room_game");
    EXPECT_LT(first["frame"].get<int>(), 300);  // ended by Backspace, not by --frames
    EXPECT_EQ(first["rizadozeza"], 4);
    EXPECT_EQ(first["totalclicks"], 3);
    EXPECT_EQ(first["totalgot"], 3);
    EXPECT_EQ(first["oZOQ"]["ZOQ"], 0);
    EXPECT_EQ(first["oCamera"]["madness"], 1);

    Files files(dir);
    const auto text = decrypt(files, kSaveFile, settings::save_key);
    ASSERT_TRUE(text);
    const auto saved = parse_save(*text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(load_key(*saved, "rizadozeza"), 4);
    EXPECT_EQ(load_key(*saved, "totalclicks"), 3);
    EXPECT_EQ(load_key(*saved, "version"), 2);
    EXPECT_GT(load_key(*saved, "totaltime"), 3);

    const auto second = run_game(dir);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["rizadozeza"], 8);
    EXPECT_EQ(second["totalclicks"], 6);
    EXPECT_GT(second["totaltime"].get<double>(), load_key(*saved, "totaltime"));
}
