// The share through the runner on the real GPU: a save with a skin and a currency, the share page
// opened with its button, the share pressed; "share.png" read back is a whole, opaque 512 x 512
// picture with the character at its centre, the sheet got a copy, and `shared` is saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "scenario/png.h"

TEST(ShareScenario, ThePageTheShareAndThePictureReadBack) {
    const std::string dir = fresh_dir("share");
    Files files(dir);
    nlohmann::json save = {{"rizadozeza", 1234567}, {"skin", 3},  {"skinu0", 1}, {"skinu3", 1},
                           {"skinu8", 1},           {"sound", 1}, {"haptic", 1}, {"version", 2}};
    ASSERT_TRUE(encrypt(files, kSaveFile, save.dump(), settings::save_key));
    // The share button of the main row, then the page's share button once the page is open.
    std::ofstream(dir + "/share.txt") << "60 tap 0 436 900\n100 tap 0 455 726\n";
    const std::string cmd = std::string(FIZZARO_RUNNER) + " --headless --scene game --frames 130 --seed 5 --data-dir " +
                            dir + " --input " + dir + "/share.txt --dump-state " + dir + "/s.json 2>" + dir +
                            "/stderr.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const Png pic(dir + "/share.png");
    ASSERT_TRUE(pic.px) << "no share.png";
    ASSERT_EQ(pic.w, 512);
    ASSERT_EQ(pic.h, 512);
    std::set<int> colours;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            ASSERT_EQ(pic.at(x, y, 3), 255) << "a hole in the picture at " << x << "," << y;
            colours.insert(pic.at(x, y, 0) << 16 | pic.at(x, y, 1) << 8 | pic.at(x, y, 2));
        }
    EXPECT_GT(colours.size(), 5000u) << "a composed picture, not a flat fill";
    // Skin 3's pale cloud skin around the eye, above the centre, is light.
    EXPECT_GT(pic.at(256, 200, 0) + pic.at(256, 200, 1) + pic.at(256, 200, 2), 3 * 150);

    const Png sent(dir + "/share-sent.png");
    ASSERT_TRUE(sent.px) << "the share sheet got no copy";
    EXPECT_EQ(sent.w, 512);

    std::ifstream in(dir + "/s.json");
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["shared"], 1);
    const auto text = decrypt(files, kSaveFile, settings::save_key);
    ASSERT_TRUE(text);
    EXPECT_EQ(load_key(*parse_save(*text), "shared"), 1);
}
