// The save's check and the generation before it: a damaged save is kept aside and the one before it
// comes back, said in one line; no single changed character loads as different values; saves written
// before the check load as they always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"

namespace {

struct Loose {
    std::string dir = fresh_dir("generations");
    HeadlessPlatform hp{dir, FIZZARO_TEST_ASSET_DIR};
    Game g{hp.platform(), 1};
    std::string path(const std::string& name = kSaveFile) const { return hp.files.path(name); }
    std::string plain(const std::string& name = kSaveFile) const {
        return decrypt(hp.files, name, settings::save_key).value_or("");
    }
    void write_plain(const std::string& json) { ASSERT_TRUE(encrypt(hp.files, kSaveFile, json, settings::save_key)); }
    void write_raw(const std::string& bytes) { std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes; }
    // Saves `held` and then `held2`: the file holds the second, the one before it the first.
    void two_saves(std::int64_t held, std::int64_t held2) {
        g.rizadozeza = held;
        ASSERT_TRUE(save(g));
        g.rizadozeza = held2;
        ASSERT_TRUE(save(g));
    }
    // A fresh start's load: the values it gives and what it said.
    std::string start(Game& into) {
        testing::internal::CaptureStderr();
        load(into);
        std::string log = testing::internal::GetCapturedStderr();
        log.erase(0, log.rfind("YOLO: ", 0) == 0 ? log.find('\n') + 1 : 0);  // the debug log's text
        return log;
    }
};

int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The deciphered text with `from` replaced by `to` once.
std::string changed(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(SaveGenerations, EachSaveKeepsTheOneBeforeIt) {
    Loose a;
    a.g.rizadozeza = 1;
    ASSERT_TRUE(save(a.g));
    EXPECT_FALSE(std::filesystem::exists(a.path("YOLO.prev"))) << "a first save has nothing to keep";
    for (const std::int64_t held : {2, 3}) {
        a.g.rizadozeza = held;
        ASSERT_TRUE(save(a.g));
        EXPECT_EQ(load_key(*parse_save(a.plain()), "rizadozeza"), static_cast<double>(held));
        EXPECT_EQ(load_key(*parse_save(a.plain("YOLO.prev")), "rizadozeza"), static_cast<double>(held - 1));
    }
    for (const char* tmp : {"YOLO.tmp", "YOLO.prev.tmp"}) EXPECT_FALSE(std::filesystem::exists(a.path(tmp))) << tmp;
}

// Whatever damage a save suffered, it is kept aside as it is and the save before it loads, with one
// line naming both; that save is the file again, so the next start is quiet.
TEST(SaveGenerations, ADamagedSaveBringsBackTheOneBeforeIt) {
    const struct {
        const char* what;
        void (*damage)(Loose&);
    } cases[] = {
        {"a value changed",
         [](Loose& a) { a.write_plain(changed(a.plain(), "\"rizadozeza\":200", "\"rizadozeza\":900")); }},
        {"a member renamed", [](Loose& a) { a.write_plain(changed(a.plain(), "\"rizadozeza\"", "\"rizadozezb\"")); }},
        {"a string for the currency", [](Loose& a) { a.write_plain(changed(a.plain(), ":200,", ":\"200\",")); }},
        {"null for the currency", [](Loose& a) { a.write_plain(changed(a.plain(), ":200,", ":null,")); }},
        {"the check changed", [](Loose& a) { a.write_plain(changed(a.plain(), "\"check\":", "\"check\":1")); }},
        {"cut in half",
         [](Loose& a) {
             const std::string bytes = *a.hp.files.read(kSaveFile);
             a.write_raw(bytes.substr(0, bytes.size() / 2));
         }},
        {"garbage", [](Loose& a) { a.write_raw("\x01\xff garbage\n"); }},
        {"a directory",
         [](Loose& a) {
             std::filesystem::remove(a.path());
             std::filesystem::create_directories(a.path() + "/inside");
         }},
    };
    for (const auto& c : cases) {
        Loose a;
        a.two_saves(100, 200);
        c.damage(a);
        const bool dir = std::filesystem::is_directory(a.path());
        const std::string damaged = dir ? "" : *a.hp.files.read(kSaveFile);
        Game b(a.hp.platform(), 1);
        const std::string log = a.start(b);
        EXPECT_EQ(b.rizadozeza, 100) << c.what;
        EXPECT_EQ(lines(log), 1) << c.what << ": " << log;
        EXPECT_EQ(log.rfind("fizzaro: ", 0), 0u) << c.what << ": " << log;
        for (const char* said : {"YOLO.unreadable1", "YOLO.prev", "restored", "100 LOOMINATIS"})
            EXPECT_NE(log.find(said), std::string::npos) << c.what << ": " << log;
        if (dir) {
            EXPECT_TRUE(std::filesystem::exists(a.path("YOLO.unreadable1/inside"))) << c.what;
        } else {
            EXPECT_EQ(a.hp.files.read("YOLO.unreadable1"), damaged) << c.what << ": kept byte for byte";
        }
        Game again(a.hp.platform(), 1);
        EXPECT_EQ(a.start(again), "") << c.what << ": the restored save is the file now";
        EXPECT_EQ(again.rizadozeza, 100) << c.what;
    }
}

// With the save before it damaged too (or missing), a damaged save leaves the defaults, as ever.
TEST(SaveGenerations, WithNoGoodSaveBeforeItTheDefaultsStay) {
    for (const bool prev_damaged : {false, true}) {
        Loose a;
        if (prev_damaged) {
            a.two_saves(100, 200);
            std::ofstream(a.path("YOLO.prev"), std::ios::trunc) << "12\n";
        } else {
            a.g.rizadozeza = 200;
            ASSERT_TRUE(save(a.g));
        }
        a.write_raw("junk\n");
        Game b(a.hp.platform(), 1);
        const std::string log = a.start(b);
        EXPECT_EQ(b.rizadozeza, 0) << prev_damaged;
        EXPECT_EQ(lines(log), 1) << log;
        EXPECT_NE(log.find("starting from defaults"), std::string::npos) << log;
    }
}

// A save that went missing while the one before it survived (a restore whose write failed) loads
// that one, and says so.
TEST(SaveGenerations, AMissingSaveWithTheOneBeforeItPresentLoadsThatOne) {
    Loose a;
    a.two_saves(100, 200);
    std::filesystem::remove(a.path());
    Game b(a.hp.platform(), 1);
    const std::string log = a.start(b);
    EXPECT_EQ(b.rizadozeza, 100);
    EXPECT_EQ(lines(log), 1) << log;
    EXPECT_NE(log.find("restored"), std::string::npos) << log;
    EXPECT_TRUE(a.hp.files.exists(kSaveFile));
}

// Every single character of a save changed to any of a set of others: the text is refused, or it
// loads exactly the values the save held. (Without the check, a digit changed in place loads a
// different currency, and a renamed member loads it as 0.)
TEST(SaveGenerations, NoSingleChangedCharacterLoadsAsOtherValues) {
    Loose a;
    a.g.rizadozeza = 123456789;
    a.g.meme = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    a.g.totaltime = 4321.5;
    a.g.totalclicks = 777;
    a.g.skinu[3] = 1;
    const std::string text = save_json(a.g);
    const std::string with = "0129a\"e:,}-. x";
    int accepted = 0, refused = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        for (const char ch : with) {
            if (text[i] == ch) continue;
            std::string t = text;
            t[i] = ch;
            const auto map = parse_save(t);
            if (!map || !save_check_holds(t, *map)) {
                ++refused;
                continue;
            }
            ++accepted;
            Game b(a.hp.platform(), 1);
            set_defaults(b);
            apply_save(b, *map);
            ASSERT_EQ(save_json(b), text) << "position " << i << " as '" << ch << "': " << t;
        }
    EXPECT_GT(refused, accepted) << "nearly every change is refused";
}

// Saves written before the check, as every earlier save was, and a newer game's save with a member
// this one does not know, load as before: every value, no line.
TEST(SaveGenerations, SavesWithoutACheckAndNewerMembersLoadAsBefore) {
    Loose a;
    a.g.rizadozeza = 4242;
    a.g.meme[7] = 3;
    a.g.totalclicks = 99;
    const std::string now = save_json(a.g);
    const std::string older = now.substr(0, now.rfind(",\"check\":")) + "}";
    std::string newer = older.substr(0, older.size() - 1) + ",\"calm\":1";
    newer += ",\"check\":" + std::to_string(save_check(newer)) + "}";
    for (const std::string& text : {older, newer}) {
        Loose b;
        b.write_plain(text);
        Game g(b.hp.platform(), 1);
        EXPECT_EQ(b.start(g), "") << text;
        EXPECT_EQ(g.rizadozeza, 4242) << text;
        EXPECT_EQ(g.meme[7], 3) << text;
        EXPECT_EQ(g.totalclicks, 99) << text;
    }
    // An older game's reader (any JSON object, number members by name) still reads the new file.
    const auto j = nlohmann::json::parse(now);
    EXPECT_EQ(j["rizadozeza"].get<double>(), 4242);
    EXPECT_TRUE(j["check"].is_number_unsigned());
}
