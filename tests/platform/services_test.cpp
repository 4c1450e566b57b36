// The desktop service stand-ins: what each records, the files they keep, and the prompts, scripted
// and typed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "audio/cues.h"
#include "platform/headless.h"
#include "platform/services/desktop.h"
#include "temp_dir.h"

using nlohmann::json;

TEST(DesktopServices, AnalyticsAppendsJsonLinesAndKeepsTheSentList) {
    TempDir dir;
    Files files(dir.str());
    {
        DesktopAnalytics a(files);
        a.start("UA-1");
        a.screen_view("Hello, iOS!");
        a.event("Share", "Save");
        ASSERT_EQ(a.sent().size(), 2u);
        EXPECT_EQ(a.sent()[1].kind, "event");
        EXPECT_EQ(a.sent()[1].name, "Share");
        EXPECT_EQ(a.property_id(), "UA-1");
    }
    // The second object must append to the lines of the first, not start the file over. Keys come
    // out in alphabetical order, so "action" stands before "category" and "kind".
    DesktopAnalytics again(files);
    again.screen_view("Main Screen");
    EXPECT_EQ(dir.read("analytics.jsonl"),
              "{\"kind\":\"start\",\"property\":\"UA-1\"}\n"
              "{\"kind\":\"screen\",\"name\":\"Hello, iOS!\"}\n"
              "{\"action\":\"Save\",\"category\":\"Share\",\"kind\":\"event\"}\n"
              "{\"kind\":\"screen\",\"name\":\"Main Screen\"}\n");
}

// A record that cannot be kept (a FIFO, which would hold the start forever, a directory, a link out
// of the folder) is said in one line, once however often it fails, and never waited on.
TEST(DesktopServices, AnalyticsThatCannotBeKeptAreSaidOnceAndNeverWaitedOn) {
    // Opening a FIFO for writing normally blocks until someone reads it, a directory cannot be
    // opened for writing at all, and a dangling link would create its target if it were followed.
    const struct {
        const char* what;
        void (*make)(const TempDir& dir, const std::string& at);
    } cases[] = {
        {"fifo", [](const TempDir&, const std::string& at) { ::mkfifo(at.c_str(), 0644); }},
        {"directory", [](const TempDir&, const std::string& at) { std::filesystem::create_directories(at); }},
        {"dangling link",
         [](const TempDir& dir, const std::string& at) { std::filesystem::create_symlink(dir.file("outside"), at); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Files files(dir.str() + "/data");
        c.make(dir, files.path("analytics.jsonl"));
        testing::internal::CaptureStderr();
        DesktopAnalytics a(files);
        a.start("UA-1");
        a.screen_view("Main Screen");
        a.event("Share", "Save");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_EQ(err.rfind("fizzaro: cannot record analytics", 0), 0u) << c.what << ": " << err;
        // Three calls were made, but the start is not part of the sent list, which leaves the
        // screen view and the event.
        EXPECT_EQ(a.sent().size(), 2u) << c.what << ": the game's own list goes on";
        EXPECT_FALSE(std::filesystem::exists(dir.file("outside"))) << c.what;
    }
}

// A leaderboard file that cannot be written is said once; a FIFO in its place is not waited on.
TEST(DesktopServices, LeaderboardThatCannotBeWrittenIsSaidOnce) {
    TempDir dir;
    Files files(dir.str());
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(files.path("leaderboard.json").c_str(), 0644), 0);
    DesktopLeaderboard lb(files);  // reads nothing from the FIFO, and does not wait on it
    EXPECT_FALSE(lb.signed_in());
    std::filesystem::remove(files.path("leaderboard.json"));
    // A directory under the temporary name makes the write fail even for root, whom file
    // permissions would not stop.
    std::filesystem::create_directories(files.path("leaderboard.json.tmp"));  // as a full disk would
    testing::internal::CaptureStderr();
    lb.sign_in();
    lb.post_score("board", 5);
    lb.post_score("board", 6);
    const std::string err = testing::internal::GetCapturedStderr();
    // Signing in and two posts come after the block, yet one line is said; both posts still enter
    // the record in memory.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("fizzaro: cannot write the leaderboard", 0), 0u) << err;
    EXPECT_EQ(lb.posts().size(), 2u);
}

// Temporary files that writes cut short by a kill left behind go when the stand-ins start.
TEST(DesktopServices, StrayTemporaryFilesGoAtStart) {
    TempDir dir;
    Files files(dir.str());
    // The leftovers have to exist before the services are built, since it is the start that clears
    // them.
    for (const char* tmp : {"leaderboard.json.tmp", "share-sent.png.tmp"}) dir.write(tmp, "half");
    DesktopServices services(files);
    for (const char* tmp : {"leaderboard.json.tmp", "share-sent.png.tmp"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(tmp))) << tmp;
}

TEST(DesktopServices, LeaderboardIsSignedInAfterTheFirstSignInAndKeepsScores) {
    TempDir dir;
    Files files(dir.str());
    {
        DesktopLeaderboard lb(files);
        EXPECT_FALSE(lb.signed_in());
        lb.post_score("most_zoq_rekters", 5);
        // The score of 5 is dropped, not held back until the sign-in, so only 1234 may reach the
        // file.
        EXPECT_TRUE(lb.posts().empty()) << "not signed in: nothing posted";
        lb.sign_in();
        lb.post_score("most_zoq_rekters", 1234);
        lb.show();
        EXPECT_EQ(lb.shown(), 1);
    }
    DesktopLeaderboard later(files);
    EXPECT_TRUE(later.signed_in());
    const json j = json::parse(dir.read("leaderboard.json"));
    EXPECT_EQ(j["scores"]["most_zoq_rekters"], 1234);
    dir.write("leaderboard.json", "{ not json");
    // A new object reads the broken file afresh; the one above already loaded the good contents.
    EXPECT_FALSE(DesktopLeaderboard(files).signed_in()) << "a corrupt file reads as signed out";
}

// A long signed-in session posts with every autosave: the record keeps the last posts only, and
// the file each board's last score, the earlier sessions' boards included, written as the JSON
// library writes it (a parsed file dumps back to the same bytes).
TEST(DesktopServices, LeaderboardKeepsEachBoardsLastScoreOverALongSession) {
    TempDir dir;
    Files files(dir.str());
    // Compares the bytes, not just the values: indent, key order, escapes, number format and the
    // final newline must all match what the library gives for the parsed text.
    const auto as_the_library_writes = [&] {
        const std::string text = dir.read("leaderboard.json");
        EXPECT_EQ(text, json::parse(text).dump(2) + "\n");
        return json::parse(text);
    };
    DesktopLeaderboard(files).sign_in();
    EXPECT_EQ(as_the_library_writes(), (json{{"scores", json::object()}, {"signed_in", true}}));
    // The numeric score of an earlier session must survive the new posts, while the text under
    // "zzz" is no score and is gone from the file checked below.
    dir.write("leaderboard.json", R"({"signed_in": true, "scores": {"old_board": 7, "zzz": "not a score"}})");
    DesktopLeaderboard lb(files);
    // More than twice what the record keeps, so old posts are certainly pushed out. The count has
    // to be odd: the last index is then even and belongs to board "a", and the one before it to
    // the other board.
    const std::size_t posts = DesktopLeaderboard::Posts::kKept * 2 + 5;
    // A quote, a newline and a control character each need escaping in a JSON key, so a name
    // written raw would not parse back.
    const std::string odd = "b \"quoted\"\n\x01";
    // Scores mix whole and fractional numbers: the first four are 0, 1.25, 2.5 and 3.
    for (std::size_t i = 0; i < posts; ++i) lb.post_score(i % 2 ? odd : "a", static_cast<double>(i) + (i % 3) * 0.25);
    EXPECT_EQ(lb.posts().size(), posts);
    EXPECT_EQ(lb.posts().back().board, "a");
    EXPECT_EQ(lb.posts().back().score, static_cast<double>(posts - 1) + ((posts - 1) % 3) * 0.25);
    // Posts are indexed by their number since the start, not by their place in the ring, so this
    // index stays right after old ones are forgotten.
    EXPECT_EQ(lb.posts()[posts - 2].board, odd);
    const json j = as_the_library_writes();
    EXPECT_EQ(j["scores"],
              (json{{"a", lb.posts().back().score}, {odd, lb.posts()[posts - 2].score}, {"old_board", 7}}));
    EXPECT_EQ(j["signed_in"], true);
}

// A long session plays far more haptic effects than the record keeps: once the ring is full it
// forgets the oldest, still counts every one, and the last stays the last.
TEST(DesktopServices, HapticsRecordIsABoundedRingThatCountsEveryEffect) {
    DesktopHaptics h;
    // This is a reference, so the checks below see each later play without asking again.
    const PlayedEffects& played = h.played();
    EXPECT_TRUE(played.empty());
    // With nothing played yet, the last effect reads as 0.
    EXPECT_EQ(played.back(), 0);
    EXPECT_FALSE(played.kept(0));
    constexpr std::size_t kept = PlayedEffects::kKept;
    // Effect n is numbered 1000 + n, so a value tells which play it came from and cannot be
    // mistaken for the 0 that means none.
    for (std::size_t n = 0; n < kept; ++n) h.play(static_cast<int>(1000 + n));
    EXPECT_TRUE(played.kept(0)) << "just full: the first is still kept";
    EXPECT_EQ(played[0], 1000);
    EXPECT_EQ(played.back(), static_cast<int>(1000 + kept - 1));
    // Three more plays push out indexes 0, 1 and 2, which leaves 3 to kept + 2 readable while the
    // size goes on counting all of them.
    for (std::size_t n = kept; n < kept + 3; ++n) h.play(static_cast<int>(1000 + n));
    EXPECT_EQ(played.size(), kept + 3);
    EXPECT_EQ(played.back(), static_cast<int>(1000 + kept + 2));
    EXPECT_FALSE(played.kept(2)) << "pushed out of the ring";
    EXPECT_EQ(played[2], 0) << "a forgotten one reads as none, not as a newer one";
    EXPECT_EQ(played[3], 1003) << "the oldest kept";
    EXPECT_EQ(played[kept + 2], static_cast<int>(1000 + kept + 2));
    EXPECT_FALSE(played.kept(kept + 3)) << "not played yet";
}

// Where haptics is a vibration motor (the browser), each effect the game plays buzzes in a pattern of
// its own, short as a cue should be; a stop is sent only when something may still be buzzing, since
// the game asks for one in every idle frame.
TEST(DesktopServices, HapticsPlayTheGamesEffectsAsVibrations) {
    // The receiver copies just the first count entries of each vibration, so a stop arrives as an
    // empty list.
    std::vector<std::vector<int>> sent;
    DesktopHaptics h(
        [&](const Vibration& v) { sent.emplace_back(v.ms.begin(), v.ms.begin() + static_cast<long>(v.count)); });
    const int game_effects[] = {haptic_fx::rifle_shot,   haptic_fx::guns_start, haptic_fx::rito,
                                haptic_fx::fountain_pew, haptic_fx::blaze,      haptic_fx::beardie_pop,
                                haptic_fx::confirm_mark};
    // Equal patterns fall together in a set, so its size at the end proves that no two effects
    // share one.
    std::set<std::vector<int>> patterns;
    for (const int effect : game_effects) {
        const Vibration v = vibration_for(effect);
        ASSERT_GT(v.count, 0u) << effect;
        // Entries take turns as buzz and pause, beginning with a buzz, so an odd count ends on a
        // buzz. The loop below steps by two to add up the buzzes alone.
        ASSERT_EQ(v.count % 2, 1u) << effect << ": ends on a buzz, not a pause";
        int on = 0;
        for (std::size_t i = 0; i < v.count; i += 2) on += v.ms[i];
        EXPECT_GT(on, 0) << effect;
        EXPECT_LE(on, 250) << effect << ": a cue, not a rumble";
        patterns.emplace(v.ms.begin(), v.ms.begin() + static_cast<long>(v.count));
        const std::size_t before = sent.size();
        h.play(effect);
        ASSERT_EQ(sent.size(), before + 1) << effect;
        EXPECT_EQ(sent.back(), patterns.count(sent.back()) ? sent.back() : std::vector<int>{}) << effect;
    }
    EXPECT_EQ(patterns.size(), std::size(game_effects)) << "each effect feels like itself";
    // No effect has the number -1, so this yields the fallback pattern; an effect missing from the
    // mapping would get the same one and be caught here.
    const Vibration tick = vibration_for(-1);
    EXPECT_FALSE(patterns.count(std::vector<int>(tick.ms.begin(), tick.ms.begin() + static_cast<long>(tick.count))))
        << "no game effect falls back to the tick";
    ASSERT_EQ(sent.size(), std::size(game_effects));
    // The first effect in the list, the rifle shot, is a single buzz of 45 ms.
    EXPECT_EQ(sent[0], (std::vector<int>{45}));
    h.stop_all();
    ASSERT_EQ(sent.size(), std::size(game_effects) + 1);
    EXPECT_TRUE(sent.back().empty()) << "a stop is an empty vibration";
    for (int i = 0; i < 100; ++i) h.stop_all();  // idle frames
    EXPECT_EQ(sent.size(), std::size(game_effects) + 1);
    // The first stop and the hundred idle ones are all counted, though only the first was sent on.
    EXPECT_EQ(h.stops(), 101);
    EXPECT_EQ(h.played().size(), std::size(game_effects));
}

TEST(DesktopServices, ShareSheetCopiesTheImageAndCompletes) {
    TempDir dir;
    Files files(dir.str());
    DesktopShareSheet sheet(files);
    EXPECT_FALSE(sheet.completed());
    // The image is named relative to the folder and has to be there by the launch, when it is
    // copied.
    files.replace_atomic("share.png", "PNGDATA");
    sheet.set_anchor(10, 20);
    sheet.prepare();
    sheet.add_text("LOOK AT MY SCORE");
    sheet.add_image("share.png");
    sheet.add_link("https://example.invalid/app");
    sheet.launch();
    EXPECT_TRUE(sheet.completed());
    EXPECT_EQ(sheet.activity_code(), 8);
    EXPECT_EQ(sheet.activity_name(), "Save");
    ASSERT_EQ(sheet.shares().size(), 1u);
    const auto& s = sheet.shares()[0];
    EXPECT_EQ(s.text, "LOOK AT MY SCORE");
    EXPECT_EQ(s.link, "https://example.invalid/app");
    EXPECT_EQ(s.anchor_y, 20);
    EXPECT_TRUE(s.image_copied);
    // The copy has a name of its own, so it can be checked apart from the game's image.
    EXPECT_EQ(dir.read(DesktopShareSheet::kCopyName), "PNGDATA");
    sheet.prepare();
    EXPECT_FALSE(sheet.completed()) << "a new share starts incomplete";
    sheet.add_image("missing.png");
    // A missing image does not stop the share: it is still recorded, marked as having no copy.
    sheet.launch();
    EXPECT_FALSE(sheet.shares().back().image_copied);
}

TEST(DesktopServices, LegacyStoreReadsNumbersOrNothing) {
    TempDir dir;
    Files files(dir.str());
    DesktopLegacyStore store(files);
    EXPECT_FALSE(store.open("ZOQ")) << "no file: no store";
    // An object gives a store even when it is empty, and values that are not numbers, such as
    // "lots" or null, are left out one by one. An array, JSON cut short and an empty file give no
    // store at all, which differs from a store with no values.
    const struct {
        const char* text;
        bool some;
        std::map<std::string, double> values;
    } cases[] = {
        {R"({"rizadozeza": 120, "sound": 1, "meme0": 3})", true, {{"meme0", 3}, {"rizadozeza", 120}, {"sound", 1}}},
        {R"({"rizadozeza": "lots", "haptic": 0, "x": null})", true, {{"haptic", 0}}},
        {"{}", true, {}},
        {"[1, 2]", false, {}},
        {"{\"rizadozeza\": 1", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // The same file is overwritten for each case, so every open has to read it anew.
        dir.write("ZOQ.json", c.text);
        const auto got = store.open("ZOQ");
        EXPECT_EQ(got.has_value(), c.some) << c.text;
        if (got) {
            EXPECT_EQ(*got, c.values) << c.text;
        }
    }
    // A name that climbs out of the folder gets no store.
    EXPECT_FALSE(store.open("../ZOQ"));
}

TEST(DesktopServices, UrlOpenerRecordsAndOpensOnlyWhenGivenAnOpener) {
    std::vector<std::string> really;
    // Only this opener is given something to call; the other just records the address, so a
    // headless run opens nothing.
    DesktopUrlOpener windowed([&](const std::string& u) { really.push_back(u); });
    DesktopUrlOpener headless;
    windowed.open("https://a.invalid");
    headless.open("https://b.invalid");
    EXPECT_EQ(really, std::vector<std::string>{"https://a.invalid"});
    EXPECT_EQ(headless.opened(), std::vector<std::string>{"https://b.invalid"});
}

TEST(Prompts, ScriptedAnswersGoToPromptsInOrderAndNoneCancels) {
    DesktopPrompts p;
    p.set_scripted(true);
    p.queue_answer("abc123");
    p.queue_answer("not a number");
    // All three prompts wait together, and the single update below settles them in the order they
    // were asked.
    const int code = p.ask_text("ANANIMUS DEEP WEB ACCESS CONSOLE", "");
    const int how_much = p.ask_number("HOW MUCH?", 0);
    const int third = p.ask_text("again", "x");
    EXPECT_TRUE(p.open());
    std::string text;
    // Starts as true so that the cancelled answers below have to set it to false themselves.
    bool ok = true;
    EXPECT_FALSE(p.answer(code, text, ok)) << "answers arrive in a later frame";
    InputState in;
    p.update(in);
    EXPECT_FALSE(p.open());
    ASSERT_TRUE(p.answer(code, text, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "abc123");
    EXPECT_FALSE(p.answer(code, text, ok)) << "an answer is collected once";
    ASSERT_TRUE(p.answer(how_much, text, ok));
    EXPECT_FALSE(ok) << "a number prompt answered with text counts as cancelled";
    // The number prompt used up the second answer although it could not take it, so nothing is
    // left for the third. Its initial "x" is not handed back either: a cancelled prompt gives
    // empty text.
    ASSERT_TRUE(p.answer(third, text, ok));
    EXPECT_FALSE(ok) << "nothing queued: cancelled";
    EXPECT_EQ(text, "");
}

TEST(Prompts, KeyboardPromptTakesTheFramesInputUntilReturnOrEscape) {
    DesktopPrompts p;
    const int id = p.ask_number("Room speed", 60);
    EXPECT_EQ(p.showing()->text, "60");
    InputState in;
    // Key::count stands for no key. The update runs after the frame's input is filled in and takes
    // away what the box uses, so the checks on the input show what would be left for the game.
    auto frame = [&](const std::string& text, Key k, bool press = false) {
        in.begin_frame();
        in.text = text;
        if (k != Key::count) in.key_pressed[static_cast<int>(k)] = true;
        in.pointer[0].pressed = press;
        p.update(in);
    };
    frame("", Key::Backspace, true);
    EXPECT_FALSE(in.pressed(Key::Backspace)) << "the game does not see keys meant for the box";
    EXPECT_FALSE(in.pointer[0].pressed) << "nor presses: the box is modal";
    // Filtering goes by character, not by frame: the x is dropped and the 2 from the same text is
    // kept.
    frame("x2", Key::count);  // letters do not go into a number (the Backspace took the selected 60)
    EXPECT_EQ(p.showing()->text, "2");
    frame("", Key::Return);
    EXPECT_FALSE(p.open());
    std::string text;
    bool ok = false;
    ASSERT_TRUE(p.answer(id, text, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "2");

    const int code = p.ask_text("CODE", "");
    frame("Ab1", Key::count);
    // Escape throws away the typed "Ab1" and still leaves an answer to collect, marked as not ok.
    frame("", Key::Escape);
    ASSERT_TRUE(p.answer(code, text, ok));
    EXPECT_FALSE(ok);
    frame("", Key::Backspace);
    EXPECT_TRUE(in.pressed(Key::Backspace)) << "with no prompt open the game gets its keys back";
}

// A box opens with its initial text selected: the first key typed (or Backspace) replaces it
// whole, the keys after it edit as usual, and Return on the untouched box keeps it.
TEST(Prompts, InitialTextIsSelectedSoTypingReplacesIt) {
    // Over a selected 60, the keys 1, 2 and 0 give "1", "12" and "120": only the first replaces,
    // the rest append. A refused letter must not use up the selection, so 60 stays. A box emptied
    // with Backspace holds no number, so Return on it counts as cancelled.
    const struct {
        const char* what;
        double initial;
        std::vector<std::string> typed;  // one frame each; "\b" is Backspace
        const char* answer;
        bool ok;
    } cases[] = {
        {"a minus typed over 0", 0, {"-5"}, "-5", true},
        {"keys typed one a frame over 60", 60, {"1", "2", "0"}, "120", true},
        {"Backspace clears the selection, then typing", 60, {"\b", "7"}, "7", true},
        {"Backspace twice on the selection", 60, {"\b", "\b"}, "", false},
        {"a letter is no number and leaves it selected", 60, {"x"}, "60", true},
        {"Return at once keeps the initial number", 60, {}, "60", true},
    };
    for (const auto& c : cases) {
        DesktopPrompts p;
        const int id = p.ask_number("HOW MUCH?", c.initial);
        EXPECT_TRUE(p.showing()->selected) << c.what;
        InputState in;
        for (const std::string& t : c.typed) {
            in.begin_frame();
            if (t == "\b")
                in.key_pressed[static_cast<int>(Key::Backspace)] = true;
            else
                in.text = t;
            p.update(in);
        }
        // Return comes in a frame of its own, after the typed ones, so the text is complete when
        // the box closes.
        in.begin_frame();
        in.key_pressed[static_cast<int>(Key::Return)] = true;
        p.update(in);
        std::string text;
        bool ok = false;
        ASSERT_TRUE(p.answer(id, text, ok)) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(text, c.ok ? c.answer : "") << c.what;
    }
    DesktopPrompts p;
    p.ask_text("CODE", "");
    EXPECT_FALSE(p.showing()->selected) << "an empty box has nothing to select";
}

TEST(HeadlessPlatform, WiresEveryBackendAndToleratesMissingAssets) {
    TempDir dir;
    // There is no asset folder at that path, so this shows that the platform can still be built
    // without assets and hands out placeholder sounds.
    HeadlessPlatform hp(dir.str() + "/data", dir.str() + "/no-assets", 30);
    EXPECT_FALSE(hp.assets_loaded());
    Platform& pf = hp.platform();
    // Comparing addresses proves that the platform refers to this very renderer and not to a copy.
    EXPECT_EQ(&pf.gfx, &hp.gfx);
    EXPECT_EQ(pf.clock.measured_fps(), 30);
    EXPECT_TRUE(pf.assets.sound("sndTip").placeholder);
    // Goes through the platform's service interface and looks for the file through its files,
    // which proves that both work on the same folder.
    pf.services.analytics.screen_view("x");
    EXPECT_TRUE(pf.files.exists("analytics.jsonl"));
    EXPECT_TRUE(hp.desktop.prompts.scripted());
    EXPECT_EQ(pf.services.app.os(), OsKind::desktop);
    // Ending only raises a request that the caller can read; the process runs on.
    pf.services.app.end();
    EXPECT_TRUE(pf.services.app.end_requested());
}
