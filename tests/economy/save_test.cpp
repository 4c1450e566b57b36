// The save file: round trips, the cipher, defaults, corrupt files, the legacy import, atomic
// replacement and every trigger that saves.
#include "economy/save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/game_rig.h"
#include "fizzaro_settings.h"

namespace {

// A game record on the headless platform without running any scene.
struct Loose {
    // The order of these members matters: hp is built from dir and g from hp, and C++ initialises
    // members in the order they are declared.
    std::string dir = fresh_dir("save");
    HeadlessPlatform hp{dir, FIZZARO_TEST_ASSET_DIR};
    Game g{hp.platform(), 1};
    std::string path() const { return hp.files.path(kSaveFile); }
    // Puts bytes in the save's place with no cipher, for files the game could not have written
    // itself.
    void write_raw(const std::string& text) { write_raw_at(kSaveFile, text); }
    void write_raw_at(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given and trunc drops the old content. This writes
        // straight to the name, not through a temporary file.
        std::ofstream(hp.files.path(name), std::ios::binary | std::ios::trunc) << text;
    }
    // Enciphers with the real key, so a test of odd JSON gets past the cipher and reaches the
    // parser.
    void write_plain_json(const std::string& json) {
        ASSERT_TRUE(encrypt(hp.files, kSaveFile, json, settings::save_key));
    }
};

// Sets each saved value away from its default, apart from skins 0 and 8, which stay unlocked
// whatever a file says. A member that a save or load forgot therefore shows up as a default.
void fill(Game& g) {
    // Members are read back through a double, which holds every whole number up to 2^53 exactly;
    // the large counts here sit at or just below that limit.
    g.rizadozeza = 9007199254740992;  // 2^53
    g.sound = 0;
    g.haptic = 0;
    g.warning = 0;
    // Gives 1, 4, 7 up to 43, fifteen different values, so two slots swapped on the way would be
    // noticed.
    for (int i = 0; i < 15; ++i) g.meme[static_cast<std::size_t>(i)] = i * 3 + 1;
    g.skinu = {1, 1, 0, 1, 0, 1, 0, 1, 1};
    g.skin = 5;
    g.totaltime = 12345.678901;
    g.totalclicks = 4503599627370496;
    g.totalgot = 9007199254740991;
    g.totalspend = 123456789012;
    g.shared = 1;
    g.insta = 42;
    g.flashsafe = 1;
}

}  // namespace

TEST(Save, RoundTripKeepsEveryValueExactly) {
    Loose a;
    fill(a.g);
    ASSERT_TRUE(save(a.g));
    // A second game on the same platform sees the same files but starts with none of the first
    // one's values.
    Game b(a.hp.platform(), 2);
    load(b);
    EXPECT_EQ(b.rizadozeza, a.g.rizadozeza);
    EXPECT_EQ(b.sound, 0);
    EXPECT_EQ(b.haptic, 0);
    EXPECT_EQ(b.warning, 0);
    EXPECT_EQ(b.meme, a.g.meme);
    EXPECT_EQ(b.skinu, a.g.skinu);
    EXPECT_EQ(b.skin, 5);
    // Compared exactly, not nearly: the text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(b.totaltime, a.g.totaltime);
    EXPECT_EQ(b.totalclicks, a.g.totalclicks);
    EXPECT_EQ(b.totalgot, a.g.totalgot);
    EXPECT_EQ(b.totalspend, a.g.totalspend);
    EXPECT_EQ(b.shared, 1);
    EXPECT_EQ(b.insta, 42);
    EXPECT_EQ(b.flashsafe, 1);
}

TEST(Save, FileIsTheJsonEncipheredOneNumberALine) {
    Loose a;
    fill(a.g);
    ASSERT_TRUE(save(a.g));
    // The same state gives the same text again, so this can stand for what save enciphered.
    const std::string json = save_json(a.g);
    const auto text = a.hp.files.read(kSaveFile);
    ASSERT_TRUE(text);
    // One line per character, each the code XOR the repeating key.
    std::istringstream lines(*text);
    const std::string key = settings::save_key;
    // The loop below repeats the key with a literal 27, so a key of another length must stop the
    // test here.
    ASSERT_EQ(key.size(), 27u);
    std::string line;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        // Stops a file with too many lines before json is read past its end; the check after the
        // loop catches one with too few.
        ASSERT_LT(i, json.size());
        // The casts keep both characters in 0 to 255, so a negative char cannot spread its sign
        // bits into the expected code.
        EXPECT_EQ(std::stoi(line), static_cast<unsigned char>(json[i]) ^ static_cast<unsigned char>(key[i % 27])) << i;
        ++i;
    }
    EXPECT_EQ(i, json.size());
    EXPECT_EQ(decrypt(a.hp.files, kSaveFile, key), json);
    const auto parsed = parse_save(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(load_key(*parsed, "version"), 2);
}

// The save text is the same, byte for byte, as the JSON library's compact ordered text of the same
// members, which is how every earlier save was written: saves on disk and the game's own stay one
// format (the check, last, is one more number member that an older game passes over). A known state's bytes, then edge
// values the reference writes in its own ways.
TEST(Save, TextIsByteForByteTheFormatSavesWereWrittenIn) {
    Loose a;
    fill(a.g);
    EXPECT_EQ(save_json(a.g),
              R"({"rizadozeza":9007199254740992,"sound":0,"haptic":0,"warning":0,"meme0":1,"meme1":4,"meme2":7,)"
              R"("meme3":10,"meme4":13,"meme5":16,"meme6":19,"meme7":22,"meme8":25,"meme9":28,"meme10":31,)"
              R"("meme11":34,"meme12":37,"meme13":40,"meme14":43,"skinu0":1,"skinu1":1,"skinu2":0,"skinu3":1,)"
              R"("skinu4":0,"skinu5":1,"skinu6":0,"skinu7":1,"skinu8":1,"totaltime":12345.678901,)"
              R"("totalclicks":4503599627370496,"totalgot":9007199254740991,"totalspend":123456789012,)"
              R"("shared":1,"skin":5,"insta":42,"flashsafe":1,"version":2,"check":4185885391})");  // the common CRC-32,
                                                                                                   // as zlib gives it
    const auto reference = [](const Game& g) {
        nlohmann::ordered_json j;
        each_persisted(g, [&](const PersistedRow& row, const auto& value, int i, double) {
            // A row with one value keeps its bare name; a row with several gets the index added,
            // as in meme0 to meme14.
            j[row.count == 1 ? std::string(row.name) : row.name + std::to_string(i)] = value;
        });
        j["version"] = 2;
        // Compact output with anything beyond ASCII escaped. The indent of -1 is what keeps it on
        // one line.
        std::string before_check = j.dump(-1, ' ', true);
        // The check covers the text before its own member, so the closing brace comes off first:
        // the summed bytes end with "version":2.
        before_check.pop_back();
        j["check"] = save_check(before_check);
        return j.dump(-1, ' ', true);
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Pairs of totaltime and a count. The times take in negative zero, the largest and smallest
    // doubles, one needing 17 digits, and NaN and the infinities, which JSON cannot express and
    // the library writes as null. The counts take in both ends of int64 and the steps from 9 to 10
    // and 99 to 100, where the text grows by a digit.
    const std::vector<std::pair<double, std::int64_t>> edges{{0.0, 0},
                                                             {-0.0, -1},
                                                             {1e-7, most},
                                                             {0.1, std::numeric_limits<std::int64_t>::min()},
                                                             {20.000000000000146, 9},
                                                             {1e15, 10},
                                                             {1e16, 99},
                                                             {123456789.5, 100},
                                                             {1.7976931348623157e308, 1},
                                                             {5e-324, 2},
                                                             {std::nan(""), 3},
                                                             {inf, 4},
                                                             {-inf, 5}};
    for (const auto& [seconds, count] : edges) {
        a.g.totaltime = seconds;
        a.g.rizadozeza = count;
        // The same count also goes through a member of an array row, whose name carries an index.
        a.g.meme[14] = count;
        const std::string text = save_json(a.g);
        EXPECT_EQ(text, reference(a.g)) << seconds << " " << count;
        ASSERT_TRUE(save(a.g));
        std::string file;
        encode_save(text, settings::save_key, file);
        // Ties the two halves together: save must write exactly what encode_save makes of this
        // text.
        EXPECT_EQ(a.hp.files.read(kSaveFile), file) << "the file holds the enciphered text, one code a line";
    }
}

// The file's members are the design's, in its order and with the values they are taken from:
// an old save, or a newer game's, is read by these names.
TEST(Save, MembersByNameInOrder) {
    Loose a;
    fill(a.g);
    ASSERT_TRUE(save(a.g));
    const auto text = decrypt(a.hp.files, kSaveFile, settings::save_key);
    ASSERT_TRUE(text);
    // ordered_json keeps the members in file order; the plain json type would sort them by name
    // and hide a change of order.
    const auto j = nlohmann::ordered_json::parse(*text);
    std::vector<std::pair<std::string, double>> want{
        {"rizadozeza", 9007199254740992.0}, {"sound", 0}, {"haptic", 0}, {"warning", 0}};
    for (int i = 0; i < 15; ++i) want.emplace_back("meme" + std::to_string(i), i * 3 + 1);
    const int skinu[9] = {1, 1, 0, 1, 0, 1, 0, 1, 1};
    for (int i = 0; i < 9; ++i) want.emplace_back("skinu" + std::to_string(i), skinu[i]);
    for (const auto& m : std::vector<std::pair<std::string, double>>{{"totaltime", 12345.678901},
                                                                     {"totalclicks", 4503599627370496.0},
                                                                     {"totalgot", 9007199254740991.0},
                                                                     {"totalspend", 123456789012.0},
                                                                     {"shared", 1},
                                                                     {"skin", 5},
                                                                     {"insta", 42},
                                                                     {"flashsafe", 1},
                                                                     {"version", 2}})
        want.push_back(m);
    // Last, the check: the CRC-32 of every byte before it.
    want.emplace_back("check", save_check(std::string_view(*text).substr(0, text->rfind(",\"check\":"))));
    // An assertion, not an expectation, because the loop below indexes want by the file's members.
    ASSERT_EQ(j.size(), want.size()) << *text;
    std::size_t i = 0;
    for (const auto& [key, value] : j.items()) {
        EXPECT_EQ(key, want[i].first) << "member " << i;
        EXPECT_TRUE(value.is_number()) << key;
        EXPECT_EQ(value.get<double>(), want[i].second) << key;
        ++i;
    }
}

TEST(Save, DefaultsAndNoFileUntilASave) {
    Loose a;
    // Dirty values first, so the defaults seen below must have been set by load and were not just
    // left from construction.
    fill(a.g);
    load(a.g);
    // Loading with nothing on disk must not create a save.
    EXPECT_FALSE(a.hp.files.exists(kSaveFile));
    EXPECT_EQ(a.g.rizadozeza, 0);
    EXPECT_EQ(a.g.sound, 1);
    EXPECT_EQ(a.g.haptic, 1);
    EXPECT_EQ(a.g.warning, 1);
    // Skins 0 and 8 are the two that a new player owns.
    EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(a.g.meme, (std::array<std::int64_t, 15>{}));
    EXPECT_EQ(a.g.totaltime, 0);
    EXPECT_EQ(a.g.totalclicks, 0);
    EXPECT_EQ(a.g.totalgot, 0);
    EXPECT_EQ(a.g.totalspend, 0);
    EXPECT_EQ(a.g.skin, 0);
    EXPECT_EQ(a.g.shared, 0);
    EXPECT_EQ(a.g.insta, 0);
    EXPECT_EQ(a.g.flashsafe, 0);
}

// Files written before a member existed load as they always did, the new member at its default
// (reduced flashing off), and a newer game's members this one does not know are passed over.
TEST(Save, OlderAndNewerFilesLoadByTheMembersTheyHold) {
    // Holds neither flashsafe nor check. It ends in "version":2}, which is 12 characters; the
    // cases below cut exactly those off to add members, so a change to the ending needs a change
    // to that 12.
    const std::string before_flashsafe =
        R"({"rizadozeza":1234,"sound":1,"haptic":0,"warning":1,"meme0":1,"meme1":4,"meme2":7,"meme3":10,)"
        R"("meme4":13,"meme5":16,"meme6":19,"meme7":22,"meme8":25,"meme9":28,"meme10":31,"meme11":34,)"
        R"("meme12":37,"meme13":40,"meme14":43,"skinu0":1,"skinu1":1,"skinu2":0,"skinu3":1,"skinu4":0,)"
        R"("skinu5":1,"skinu6":0,"skinu7":1,"skinu8":1,"totaltime":12345.678901,"totalclicks":99,)"
        R"("totalgot":5000,"totalspend":3000,"shared":1,"skin":5,"insta":42,"version":2})";
    const struct {
        const char* name;
        std::string text;
        int flashsafe;
    } cases[] = {
        {"written before reduced flashing was saved", before_flashsafe, 0},
        {"with the mode on", before_flashsafe.substr(0, before_flashsafe.size() - 12) + R"("flashsafe":1,"version":2})",
         1},
        {"from a newer game",
         before_flashsafe.substr(0, before_flashsafe.size() - 12) +
             R"("flashsafe":1,"sparkles":7,"mode":"loud","version":3})",
         1},
    };
    for (const auto& c : cases) {
        Loose a;
        a.write_plain_json(c.text);
        load(a.g);
        // A file with members unknown to this game, even one holding a string, must not stop later
        // saves.
        EXPECT_FALSE(a.g.save_blocked) << c.name;
        EXPECT_EQ(a.g.rizadozeza, 1234) << c.name;
        EXPECT_EQ(a.g.haptic, 0) << c.name;
        EXPECT_EQ(a.g.warning, 1) << c.name;
        EXPECT_EQ(a.g.meme[14], 43) << c.name;
        EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 1, 0, 1, 0, 1, 0, 1, 1})) << c.name;
        EXPECT_EQ(a.g.totalgot, 5000) << c.name;
        EXPECT_EQ(a.g.skin, 5) << c.name;
        EXPECT_EQ(a.g.insta, 42) << c.name;
        EXPECT_EQ(a.g.flashsafe, c.flashsafe) << c.name;
        // Written back, the file is the old one's members, each unchanged, with the new one and the check added.
        ASSERT_TRUE(save(a.g)) << c.name;
        const auto back = parse_save(*decrypt(a.hp.files, kSaveFile, settings::save_key));
        // Compared with the oldest text in all three cases. The file from the newer game says
        // version 3, yet it is written back with this game's 2.
        const auto old = parse_save(before_flashsafe);
        for (const auto& [member, value] : *old) EXPECT_EQ(load_key(*back, member), value) << c.name << " " << member;
        // The two extra members are flashsafe and check. For the newer game's file this also shows
        // that sparkles and mode are dropped when it is saved again.
        EXPECT_EQ(back->size(), old->size() + 2) << c.name;
        EXPECT_EQ(load_key(*back, "flashsafe"), c.flashsafe) << c.name;
    }
}

// A file that loads is taken at its word: an absent member becomes 0, not its default. Sound is
// therefore 0 here, though it is 1 when there is no file at all. Skins 0 and 8 are the exception
// and are unlocked even when the file says 0.
TEST(Save, MissingMembersReadAsZeroAndSkins0And8StayUnlocked) {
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
    // A plain function pointer is enough because the lambdas capture nothing; each gets the case's
    // own Loose.
    void (*make)(Loose&);
};

TEST(Save, UnreadableFilesAreKeptAsideAndTheGameStartsFromDefaults) {
    const CorruptCase cases[] = {
        {"garbage", [](Loose& a) { a.write_raw("\x01\xff\xfe garbage\n\x00\x02"); }},
        {"not numbers", [](Loose& a) { a.write_raw("12\nabc\n7\n"); }},
        {"out of range", [](Loose& a) { a.write_raw("12\n300\n-4\n"); }},
        {"fractions", [](Loose& a) { a.write_raw("12.5\n40\n"); }},
        {"empty", [](Loose& a) { a.write_raw(""); }},
        {"json array", [](Loose& a) { a.write_plain_json("[1, 2, 3]"); }},
        {"cut file",
         [](Loose& a) {
             // A separate game writes a real save first, so that the damage is done to a file that
             // was good.
             Game full(a.hp.platform(), 1);
             fill(full);
             ASSERT_TRUE(save(full));
             const auto text = *a.hp.files.read(kSaveFile);
             a.write_raw(text.substr(0, text.size() / 2));
         }},
        {"one character changed",
         [](Loose& a) {
             Game full(a.hp.platform(), 1);
             ASSERT_TRUE(save(full));
             auto text = *a.hp.files.read(kSaveFile);
             text[0] = text[0] == '1' ? '2' : '1';  // the opening brace no longer deciphers to '{'
             a.write_raw(text);
         }},
        // Far bigger than any save: refused without reading it all.
        {"oversized", [](Loose& a) { a.write_raw(std::string(3u << 20, '7') + "\n"); }},
        {"directory", [](Loose& a) { std::filesystem::create_directories(a.path() + "/inside"); }},
    };
    for (const auto& c : cases) {
        Loose a;
        // A legacy store is present but must not be consulted once something sits in the file's place.
        a.hp.files.replace_atomic("ZOQ.json", R"({"rizadozeza": 999})");
        c.make(a);
        // Asked before load, which moves whatever is there to another name.
        const bool was_dir = std::filesystem::is_directory(a.path());
        // The limit of 1 << 30 bytes is far above the 3 << 20 of the oversized case, so the whole
        // file can be compared later. A directory has no bytes to read.
        const std::string before = was_dir ? "" : *a.hp.files.read(kSaveFile, 1u << 30);
        // Makes a load that gave up halfway visible, since the old values would still be there.
        fill(a.g);
        testing::internal::CaptureStderr();
        load(a.g);
        const std::string log = testing::internal::GetCapturedStderr();
        // Neither the filled value nor the 999 of the legacy store may come through.
        EXPECT_EQ(a.g.rizadozeza, 0) << c.name;
        EXPECT_EQ(a.g.sound, 1) << c.name;
        EXPECT_EQ(a.g.skinu[8], 1) << c.name;
        // The player's file is kept, byte for byte, under a new name, and that is said in one line.
        EXPECT_FALSE(std::filesystem::exists(a.path())) << c.name;
        if (was_dir) {
            EXPECT_TRUE(std::filesystem::is_directory(a.path() + ".unreadable1/inside")) << c.name;
        } else {
            EXPECT_EQ(a.hp.files.read("YOLO.unreadable1", 1u << 30), before) << c.name;
        }
        // rfind with position 0 looks at the start alone, so this asks whether the log begins with
        // the prefix.
        EXPECT_EQ(log.rfind("fizzaro: ", 0), 0u) << c.name << ": " << log;
        EXPECT_NE(log.find("YOLO.unreadable1"), std::string::npos) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
        // Once the bad file is out of the way, the name must be free for an ordinary save and
        // load.
        a.g.rizadozeza = 31;
        ASSERT_TRUE(save(a.g)) << c.name;
        Game b(a.hp.platform(), 1);
        load(b);
        EXPECT_EQ(b.rizadozeza, 31) << c.name;
    }
}

// The number goes up past names already taken, so a second bad file does not overwrite the first
// one kept.
TEST(Save, ASecondUnreadableFileTakesTheNextName) {
    Loose a;
    a.write_raw("junk one");
    load(a.g);
    a.write_raw("junk two");
    load(a.g);
    EXPECT_EQ(a.hp.files.read("YOLO.unreadable1"), "junk one");
    EXPECT_EQ(a.hp.files.read("YOLO.unreadable2"), "junk two");
}

// A save cut short by a kill leaves its temporary file; the next start clears it away.
TEST(Save, StartRemovesAStaleTemporaryFile) {
    Loose a;
    a.g.rizadozeza = 5;
    ASSERT_TRUE(save(a.g));
    // Well-formed lines, as a half-written save would have; being readable must not get them
    // loaded in place of the real save.
    a.write_raw_at("YOLO.tmp", "12\n34\n");
    load(a.g);
    EXPECT_FALSE(std::filesystem::exists(a.hp.files.path("YOLO.tmp")));
    EXPECT_EQ(a.g.rizadozeza, 5);
}

// A directory, a link or a FIFO at the save's temporary name would fail every save of every session:
// a start moves it aside (kept, as the player's things are) and says so once; saving then works, and
// nothing is written where a link pointed.
TEST(Save, StartMovesAsideWhateverBlocksTheTemporaryName) {
    const struct {
        const char* what;
        // Gets the temporary name to block and a path outside the save directory for a link to
        // point at.
        void (*make)(const std::string& tmp, const std::string& outside);
        // Whether the outside file should be there at the end: it stays if the case made it and
        // must not appear if the case did not.
        bool outside_exists;
    } cases[] = {
        {"directory",
         [](const std::string& tmp, const std::string&) {
             std::filesystem::create_directories(tmp);
             std::ofstream(tmp + "/mine") << "mine";
         },
         false},
        {"dangling link",
         [](const std::string& tmp, const std::string& outside) { std::filesystem::create_symlink(outside, tmp); },
         false},
        {"link to a file outside",
         [](const std::string& tmp, const std::string& outside) {
             std::ofstream(outside) << "theirs";
             std::filesystem::create_symlink(outside, tmp);
         },
         true},
        {"fifo", [](const std::string& tmp, const std::string&) { ::mkfifo(tmp.c_str(), 0644); }, false},
    };
    for (const auto& c : cases) {
        Loose a;
        // Lies beside the save directory, not in it, so it is removed by hand before and after
        // each case.
        const std::string outside = a.dir + "-outside";
        std::filesystem::remove(outside);
        c.make(a.hp.files.path("YOLO.tmp"), outside);
        testing::internal::CaptureStderr();
        load(a.g);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
        EXPECT_EQ(log.rfind("fizzaro: ", 0), 0u) << c.what << ": " << log;
        EXPECT_NE(log.find("YOLO.tmp.unreadable1"), std::string::npos) << c.what << ": " << log;
        a.g.rizadozeza = 77;
        // Needs the temporary name to be free again: a directory there cannot be opened as a file,
        // and opening a FIFO to write can wait for a reader.
        EXPECT_TRUE(save(a.g)) << c.what;
        Game b(a.hp.platform(), 1);
        load(b);
        EXPECT_EQ(b.rizadozeza, 77) << c.what;
        // symlink_status looks at the link itself. Plain exists would follow it and call the
        // dangling link missing, though it was kept.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(a.hp.files.path("YOLO.tmp.unreadable1"))))
            << c.what;
        EXPECT_EQ(std::filesystem::exists(outside), c.outside_exists) << c.what;
        if (c.outside_exists) {
            std::ifstream in(outside);
            // The link was moved, not followed, so the file it names keeps its content.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs") << c.what;
        }
        std::filesystem::remove(outside);
    }
}

// A link put at the temporary name while the game runs is not written through: the save fails (said
// once) and the file the link names is not made.
TEST(Save, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    Loose a;
    // The start's clearing of the temporary name is done here, before the link is made, so that
    // save has to deal with the link itself.
    load(a.g);
    a.g.rizadozeza = 5;
    ASSERT_TRUE(save(a.g));
    const std::string outside = a.dir + "-outside";
    std::filesystem::remove(outside);
    std::filesystem::create_symlink(outside, a.hp.files.path("YOLO.tmp"));
    a.g.rizadozeza = 6;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(a.g));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("fizzaro: cannot save"), std::string::npos) << log;
    // exists follows the link, so false means that nothing was created at its target.
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The failed save of 6 must leave the earlier file with its 5 untouched.
    Game b(a.hp.platform(), 1);
    load(b);
    EXPECT_EQ(b.rizadozeza, 5);
}

// A temporary file that cannot be made stands in for a full or read-only disk (even for root).
TEST(Save, FailingSavesAreSaidOnceAndSoIsTheRecovery) {
    Loose a;
    a.g.rizadozeza = 100;
    ASSERT_TRUE(save(a.g));
    // Opening a directory for writing fails whoever runs the test, whereas root would pass
    // permission bits.
    std::filesystem::create_directories(a.hp.files.path("YOLO.tmp"));
    a.g.rizadozeza = 200;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(a.g));
    // The second failure must add no line: save_failing remembers that the trouble was already
    // reported.
    EXPECT_FALSE(save(a.g));
    EXPECT_TRUE(a.g.save_failing);
    const std::string failing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(failing.begin(), failing.end(), '\n'), 1) << failing;
    EXPECT_EQ(failing.rfind("fizzaro: cannot save", 0), 0u) << failing;
    EXPECT_NE(failing.find("Is a directory"), std::string::npos) << failing;  // the system's reason
    {
        // A new game loads while saving is still failing; the failed attempts wrote to the
        // temporary name, so the 100 is intact.
        Game b(a.hp.platform(), 1);
        load(b);
        EXPECT_EQ(b.rizadozeza, 100) << "the last good save survives";
    }
    // The load just above may have moved the directory aside already, as a start does; remove_all
    // does nothing when the path is gone.
    std::filesystem::remove_all(a.hp.files.path("YOLO.tmp"));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(save(a.g));
    // The first success reports the recovery and clears the flag, so this one is silent.
    EXPECT_TRUE(save(a.g));
    const std::string recovered = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(recovered.begin(), recovered.end(), '\n'), 1) << recovered;
    EXPECT_NE(recovered.find("saving works again"), std::string::npos) << recovered;
    EXPECT_FALSE(a.g.save_failing);
}

// No load comes first here: save itself clears a directory from the save's own name, unlike one at
// the temporary name, which makes it fail.
TEST(Save, DirectoryInTheWayIsMovedAsideNotDeleted) {
    Loose a;
    std::filesystem::create_directories(a.path());
    // A file inside shows that the directory was renamed with its content and not emptied.
    std::ofstream(a.path() + "/keep.txt") << "mine";
    ASSERT_TRUE(save(a.g));
    EXPECT_TRUE(a.hp.files.exists(kSaveFile));
    EXPECT_TRUE(std::filesystem::exists(a.path() + ".unreadable1/keep.txt"));
}

// An old game's store that cannot be read is kept aside, byte for byte, and said in one line: the
// first save would otherwise make it be passed over for good, unseen.
TEST(Save, UnreadableLegacyStoreIsKeptAsideAndSaid) {
    const struct {
        const char* name;
        void (*make)(Loose&);
    } cases[] = {
        {"garbage", [](Loose& a) { a.write_raw_at("ZOQ.json", "\x01\xff not json"); }},
        {"json array", [](Loose& a) { a.write_raw_at("ZOQ.json", "[1, 2]"); }},
        {"cut", [](Loose& a) { a.write_raw_at("ZOQ.json", R"({"rizadozeza": 12)"); }},
        {"oversized", [](Loose& a) { a.write_raw_at("ZOQ.json", "{\"a\": \"" + std::string(5u << 20, 'x') + "\"}"); }},
        {"directory", [](Loose& a) { std::filesystem::create_directories(a.hp.files.path("ZOQ.json") + "/inside"); }},
    };
    for (const auto& c : cases) {
        Loose a;
        c.make(a);
        const std::string at = a.hp.files.path("ZOQ.json");
        const bool dir = std::filesystem::is_directory(at);
        // As with the save, the high limit lets the 5 << 20 byte case be read whole for the
        // comparison.
        const std::string before = dir ? "" : *a.hp.files.read("ZOQ.json", 1u << 30);
        testing::internal::CaptureStderr();
        load(a.g);
        const std::string log = testing::internal::GetCapturedStderr();
        // A store that was cut short gives nothing at all: its 12 is not salvaged.
        EXPECT_EQ(a.g.rizadozeza, 0) << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
        EXPECT_EQ(log.rfind("fizzaro: ", 0), 0u) << c.name << ": " << log;
        EXPECT_NE(log.find("ZOQ.json.unreadable1"), std::string::npos) << c.name << ": " << log;
        EXPECT_FALSE(std::filesystem::exists(at)) << c.name;
        if (dir) {
            EXPECT_TRUE(std::filesystem::exists(at + ".unreadable1/inside")) << c.name;
        } else {
            EXPECT_EQ(a.hp.files.read("ZOQ.json.unreadable1", 1u << 30), before) << c.name;
        }
    }
    // Guards against a line on each first start, when there is neither a save nor a store.
    Loose none;  // no store at all is nothing to say
    testing::internal::CaptureStderr();
    load(none.g);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Save, LegacyStoreImportMovesTwelveMemesToFifteen) {
    Loose a;
    a.hp.files.replace_atomic("ZOQ.json",
                              R"({"rizadozeza": 500, "sound": 1, "warning": 1, "haptic": 0, "totalgot": 8,
                                  "skin": 3, "skinu2": 1, "meme0": 1, "meme1": 2, "meme2": 3, "meme3": 4,
                                  "meme4": 5, "meme5": 6, "meme6": 7, "meme7": 8, "meme8": 9, "meme9": 10,
                                  "meme10": 11, "meme11": 12})");
    load(a.g);
    // Old memes 0 to 4 keep their places, 5 to 8 move up by one, 9 goes to 11, and 10 and 11 go to
    // 13 and 14. Slots 5, 10 and 12 have no old counterpart and start at 0.
    EXPECT_EQ(a.g.meme, (std::array<std::int64_t, 15>{1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 0, 10, 0, 11, 12}));
    EXPECT_EQ(a.g.rizadozeza, 500);
    EXPECT_EQ(a.g.haptic, 0);
    // The store says skin 3, totalgot 8 and skinu2 unlocked, but these are not carried over and
    // stay at their defaults.
    EXPECT_EQ(a.g.skin, 0);
    EXPECT_EQ(a.g.totalgot, 0);
    EXPECT_EQ(a.g.skinu, (std::array<int, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(a.hp.files.exists(kSaveFile));  // nothing is written by the import itself
    // After the first save the store is ignored.
    a.g.rizadozeza = 1;
    ASSERT_TRUE(save(a.g));
    // The store is still on disk with its 500, so getting 1 back proves that the save file goes
    // first.
    load(a.g);
    EXPECT_EQ(a.g.rizadozeza, 1);
}

TEST(Save, InterruptedSaveLeavesThePreviousFileWhole) {
    Loose a;
    a.g.rizadozeza = 100;
    ASSERT_TRUE(save(a.g));
    a.g.rizadozeza = 200;
    // Fails the last step, where the finished temporary file would take the save's name, so the
    // new content exists but is not yet the save.
    a.hp.files.fail_next_rename();
    EXPECT_FALSE(save(a.g));
    Game b(a.hp.platform(), 1);
    load(b);
    // The old file is replaced in one rename or not at all, so the loss is limited to the newest
    // change.
    EXPECT_EQ(b.rizadozeza, 100);
}

TEST(Save, LoadingLogsTheTextButNeverTheKey) {
    Loose a;
    a.g.rizadozeza = 4242;
    ASSERT_TRUE(save(a.g));
    testing::internal::CaptureStderr();
    load(a.g);
    const std::string log = testing::internal::GetCapturedStderr();
    // The log holds the deciphered JSON in its compact form, with no space after the colon.
    EXPECT_NE(log.find("\"rizadozeza\":4242"), std::string::npos);
    // Loading needs the key to decipher the file, so this makes sure that it does not reach the
    // log along with the text.
    EXPECT_EQ(log.find(settings::save_key), std::string::npos);
}
