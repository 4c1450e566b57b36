// Who saves: the warning band tap (with the loaded skin), Backspace (with the skin in use) and the
// autosave a little over 10 seconds into the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"

namespace {
double saved(GameRig& rig, const char* member) {
    const auto text = decrypt(rig.hp.files, kSaveFile, settings::save_key);
    if (!text) return -1;
    const auto m = parse_save(*text);
    return m ? load_key(*m, member) : -1;
}
}  // namespace

TEST(SaveTriggers, AutosaveAfterTenSecondsOfTheGameScene) {
    GameRig rig;
    rig.start();
    rig.frames(590);
    EXPECT_FALSE(rig.hp.files.exists(kSaveFile));
    rig.frames(12);
    EXPECT_TRUE(rig.hp.files.exists(kSaveFile));
    EXPECT_NEAR(saved(rig, "totaltime"), 10, 0.05);
}

TEST(SaveTriggers, GameSceneSavesTheSkinInUse) {
    GameRig rig;
    rig.start();
    rig.g().skin = 6;
    rig.key(Key::Backspace);
    rig.frame();
    ASSERT_TRUE(rig.ended());
    EXPECT_EQ(saved(rig, "skin"), 6);
}

TEST(SaveTriggers, WarningBandSavesTheLoadedSkin) {
    GameRig rig;
    rig.start(RoomId::room_warning);
    rig.g().skin = 4;
    rig.pass_intro();
    rig.frames(3);
    rig.press(0, 300, 800);
    rig.frame();
    EXPECT_EQ(saved(rig, "skin"), 4);
    EXPECT_EQ(saved(rig, "warning"), 0);
}

// Closing the window (or a quit signal) a second after earning saves what was earned, in either
// room; a quit during start-up, before anything is loaded, writes nothing over the player's file.
TEST(SaveTriggers, QuittingSavesWhatTheAutosaveHasNotYet) {
    for (const RoomId room : {RoomId::room_game, RoomId::room_warning}) {
        GameRig rig;
        rig.start(room);
        rig.frames(60);
        rig.g().rizadozeza = 1234;
        rig.hp.input.quit_requested = true;
        rig.frame();
        EXPECT_TRUE(rig.ended());
        EXPECT_EQ(saved(rig, "rizadozeza"), 1234) << static_cast<int>(room);
    }
}

// While saving fails the autosave tries again every second rather than every ten, and the next
// save that works brings everything since.
TEST(SaveTriggers, FailingAutosaveRetriesEverySecond) {
    GameRig rig;
    rig.start();
    std::filesystem::create_directories(rig.hp.files.path("YOLO.tmp"));
    rig.frames(610);
    EXPECT_TRUE(rig.g().save_failing);
    std::filesystem::remove_all(rig.hp.files.path("YOLO.tmp"));
    rig.g().rizadozeza = 77;
    rig.frames(62);
    EXPECT_FALSE(rig.g().save_failing);
    EXPECT_EQ(saved(rig, "rizadozeza"), 77);
}

// Where the folder is kept by a copy made after the write (the browser's IndexedDB), that copy's
// outcome is the save's: its failure sets the failing save with its one line, a later save whose
// file is written does not clear it, and the next copy that works does, said once too.
TEST(SaveTriggers, ACopyKeptLaterDecidesWhetherSavingFails) {
    GameRig rig;
    int handed = 0;
    rig.hp.files.keep_with([&handed] { ++handed; });
    rig.start();
    rig.frames(610);
    ASSERT_GE(handed, 1) << "the autosave hands the folder over";
    EXPECT_FALSE(rig.g().save_failing);

    testing::internal::CaptureStderr();
    rig.hp.files.kept(false, "QuotaExceededError: the storage is full");
    EXPECT_TRUE(rig.g().save_failing);
    const int before = handed;
    rig.frames(62);
    EXPECT_GT(handed, before) << "retried every second meanwhile";
    EXPECT_TRUE(rig.g().save_failing) << "a written file is not yet a kept save";
    const std::string failing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failing.rfind("fizzaro: cannot save the game", 0), 0u) << failing;
    EXPECT_NE(failing.find("QuotaExceededError"), std::string::npos) << failing;
    EXPECT_EQ(std::count(failing.begin(), failing.end(), '\n'), 1) << failing;

    testing::internal::CaptureStderr();
    rig.hp.files.kept(true, "");
    EXPECT_FALSE(rig.g().save_failing);
    const std::string recovered = testing::internal::GetCapturedStderr();
    EXPECT_NE(recovered.find("saving works again"), std::string::npos) << recovered;
}
