// The save file: round trips, the cipher, defaults, corrupt files, the legacy import, atomic
// replacement and every trigger that saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"

namespace {

// A game record on the headless platform without running any scene.
struct Loose {
    std::string dir = fresh_dir("save");
    HeadlessPlatform hp{dir, FIZZARO_TEST_ASSET_DIR};
    Game g{hp.platform(), 1};
    std::string path() const { return hp.files.path(kSaveFile); }
    void write_raw(const std::string& text) {
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;
    }
    void write_plain_json(const std::string& json) { ASSERT_TRUE(encrypt(hp.files, kSaveFile, json, settings::save_key)); }
};

void fill(Game& g) {
    g.rizadozeza = 9007199254740992;  // 2^53
    g.sound = 0;
    g.haptic = 0;
    g.warning = 0;
    for (int i = 0; i < 15; ++i) g.meme[static_cast<std::size_t>(i)] = i * 3 + 1;
    g.skinu = {1, 1, 0, 1, 0, 1, 0, 1, 1};
    g.skin = 5;
    g.totaltime = 12345.678901;
    g.totalclicks = 4503599627370496;
    g.totalgot = 9007199254740991;
    g.totalspend = 123456789012;
    g.shared = 1;
    g.insta = 42;
}

}  // namespace

TEST(Save, round_trip_keeps_every_value_exactly) {
    Loose a;
    fill(a.g);
    ASSERT_TRUE(save(a.g));
    Game b(a.hp.platform(), 2);
    load(b);
    EXPECT_EQ(b.rizadozeza, a.g.rizadozeza);
    EXPECT_EQ(b.sound, 0);
    EXPECT_EQ(b.haptic, 0);
    EXPECT_EQ(b.warning, 0);
    EXPECT_EQ(b.meme, a.g.meme);
    EXPECT_EQ(b.skinu, a.g.skinu);
    EXPECT_EQ(b.skin, 5);
    EXPECT_EQ(b.totaltime, a.g.totaltime);
    EXPECT_EQ(b.totalclicks, a.g.totalclicks);
    EXPECT_EQ(b.totalgot, a.g.totalgot);
    EXPECT_EQ(b.totalspend, a.g.totalspend);
    EXPECT_EQ(b.shared, 1);
    EXPECT_EQ(b.insta, 42);
}

TEST(Save, file_is_the_json_enciphered_one_number_a_line) {
    Loose a;
    fill(a.g);
    ASSERT_TRUE(save(a.g));
    const std::string json = save_json(a.g);
    const auto text = a.hp.files.read(kSaveFile);
    ASSERT_TRUE(text);
    // One line per character, each the code XOR the repeating key.
    std::istringstream lines(*text);
    const std::string key = settings::save_key;
    ASSERT_EQ(key.size(), 27u);
    std::string line;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(i, json.size());
        EXPECT_EQ(std::stoi(line), static_cast<unsigned char>(json[i]) ^ static_cast<unsigned char>(key[i % 27])) << i;
        ++i;
    }
    EXPECT_EQ(i, json.size());
    EXPECT_EQ(decrypt(a.hp.files, kSaveFile, key), json);
    const auto parsed = parse_save(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(load_key(*parsed, "version"), 2);
}

TEST(Save, defaults_and_no_file_until_a_save) {
    Loose a;
    fill(a.g);
    load(a.g);
    EXPECT_FALSE(a.hp.files.exists(kSaveFile));
    EXPECT_EQ(a.g.rizadozeza, 0);
    EXPECT_EQ(a.g.sound, 1);
    EXPECT_EQ(a.g.haptic, 1);
    EXPECT_EQ(a.g.warning, 1);
    EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(a.g.totaltime, 0);
    EXPECT_EQ(a.g.skin, 0);
}

TEST(Save, missing_members_read_as_zero_and_skins_0_and_8_stay_unlocked) {
    Loose a;
    a.write_plain_json(R"({"rizadozeza": 77, "skinu0": 0, "skinu8": 0, "skinu3": 1})");
    load(a.g);
    EXPECT_EQ(a.g.rizadozeza, 77);
    EXPECT_EQ(a.g.sound, 0);
    EXPECT_EQ(a.g.warning, 0);
    EXPECT_EQ(a.g.haptic, 0);
    EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 0, 0, 1, 0, 0, 0, 0, 1}));
}

struct CorruptCase {
    const char* name;
    void (*make)(Loose&);
};

TEST(Save, unreadable_files_load_as_defaults_and_are_replaced_at_the_next_save) {
    const CorruptCase cases[] = {
        {"garbage", [](Loose& a) { a.write_raw("\x01\xff\xfe garbage\n\x00\x02"); }},
        {"not numbers", [](Loose& a) { a.write_raw("12\nabc\n7\n"); }},
        {"out of range", [](Loose& a) { a.write_raw("12\n300\n-4\n"); }},
        {"fractions", [](Loose& a) { a.write_raw("12.5\n40\n"); }},
        {"empty", [](Loose& a) { a.write_raw(""); }},
        {"json array", [](Loose& a) { a.write_plain_json("[1, 2, 3]"); }},
        {"cut file", [](Loose& a) {
             Game full(a.hp.platform(), 1);
             fill(full);
             ASSERT_TRUE(save(full));
             const auto text = *a.hp.files.read(kSaveFile);
             a.write_raw(text.substr(0, text.size() / 2));
         }},
        {"directory", [](Loose& a) { std::filesystem::create_directories(a.path() + "/inside"); }},
    };
    for (const auto& c : cases) {
        Loose a;
        // A legacy store is present but must not be consulted once something sits in the file's place.
        a.hp.files.replace_atomic("ZOQ.json", R"({"rizadozeza": 999})");
        c.make(a);
        fill(a.g);
        load(a.g);
        EXPECT_EQ(a.g.rizadozeza, 0) << c.name;
        EXPECT_EQ(a.g.sound, 1) << c.name;
        EXPECT_EQ(a.g.skinu[8], 1) << c.name;
        a.g.rizadozeza = 31;
        ASSERT_TRUE(save(a.g)) << c.name;
        Game b(a.hp.platform(), 1);
        load(b);
        EXPECT_EQ(b.rizadozeza, 31) << c.name;
    }
}

TEST(Save, directory_in_the_way_is_moved_aside_not_deleted) {
    Loose a;
    std::filesystem::create_directories(a.path());
    std::ofstream(a.path() + "/keep.txt") << "mine";
    ASSERT_TRUE(save(a.g));
    EXPECT_TRUE(a.hp.files.exists(kSaveFile));
    EXPECT_TRUE(std::filesystem::exists(a.path() + ".unreadable1/keep.txt"));
}

TEST(Save, legacy_store_import_moves_twelve_memes_to_fifteen) {
    Loose a;
    a.hp.files.replace_atomic("ZOQ.json",
                              R"({"rizadozeza": 500, "sound": 1, "warning": 1, "haptic": 0, "totalgot": 8,
                                  "skin": 3, "skinu2": 1, "meme0": 1, "meme1": 2, "meme2": 3, "meme3": 4,
                                  "meme4": 5, "meme5": 6, "meme6": 7, "meme7": 8, "meme8": 9, "meme9": 10,
                                  "meme10": 11, "meme11": 12})");
    load(a.g);
    EXPECT_EQ(a.g.meme, (std::array<std::int64_t, 15>{1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 0, 10, 0, 11, 12}));
    EXPECT_EQ(a.g.rizadozeza, 500);
    EXPECT_EQ(a.g.haptic, 0);
    EXPECT_EQ(a.g.skin, 0);
    EXPECT_EQ(a.g.totalgot, 0);
    EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(a.hp.files.exists(kSaveFile));  // nothing is written by the import itself
    // After the first save the store is ignored.
    a.g.rizadozeza = 1;
    ASSERT_TRUE(save(a.g));
    load(a.g);
    EXPECT_EQ(a.g.rizadozeza, 1);
}

TEST(Save, interrupted_save_leaves_the_previous_file_whole) {
    Loose a;
    a.g.rizadozeza = 100;
    ASSERT_TRUE(save(a.g));
    a.g.rizadozeza = 200;
    a.hp.files.fail_next_rename();
    EXPECT_FALSE(save(a.g));
    Game b(a.hp.platform(), 1);
    load(b);
    EXPECT_EQ(b.rizadozeza, 100);
}

TEST(Save, loading_logs_the_text_but_never_the_key) {
    Loose a;
    a.g.rizadozeza = 4242;
    ASSERT_TRUE(save(a.g));
    testing::internal::CaptureStderr();
    load(a.g);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("\"rizadozeza\":4242"), std::string::npos);
    EXPECT_EQ(log.find(settings::save_key), std::string::npos);
}
