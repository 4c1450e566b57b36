// OpenAL backend: real decoding and sources on OpenAL Soft's null output, and the fallback to
// silence (still keeping play state) when no device opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/arrival.h"
#include "platform/audio/openal/openal_audio.h"
#include "scratch.h"

namespace {

// NOTE: OpenAL Soft picks its drivers once per process, so the null output is chosen before any
// test runs: CI machines have no sound card.
const int kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 1); }();

// The first baked sound that is long enough to still play after a short tick.
const SoundAsset* baked_sound(Assets& assets) {
    if (!assets.load(FIZZARO_TEST_ASSET_DIR)) return nullptr;
    for (const auto& [name, snd] : assets.sounds())
        if (snd.length > 0.2 && !snd.placeholder) return &snd;
    return nullptr;
}

}  // namespace

TEST(OpenAl, PlaysDecodedSoundsOnTheNullDevice) {
    (void)kNullDriver;
    std::string err;
    auto a = OpenAlAudio::open("", &err);
    ASSERT_TRUE(a) << err;
    EXPECT_TRUE(a->has_device());
    Assets assets;
    const SoundAsset* snd = baked_sound(assets);
    if (!snd) GTEST_SKIP() << "no baked sound under " << FIZZARO_TEST_ASSET_DIR;
    const GroupId g = a->group_create();
    const SoundHandle h = a->play(*snd, true, g);
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(a->audible(h)) << "decoded and given a source";
    a->group_set_gain(g, 0.5, 1000);
    a->set_pitch(h, 0.0);  // OpenAL refuses 0; the backend keeps the value and clamps the source
    EXPECT_EQ(a->pitch(h), 0.0);
    a->tick(0.5);
    EXPECT_NEAR(a->group_gain(g), 0.75, 1e-9);
    EXPECT_TRUE(a->is_playing(h));
    EXPECT_TRUE(a->is_playing(*snd));
    a->set_master_gain(0);
    EXPECT_EQ(a->master_gain(), 0);
    a->group_free(g);
    EXPECT_FALSE(a->is_playing(h));
    EXPECT_EQ(a->playing_count(), 0);
}

TEST(OpenAl, LongTracksAreStreamedAndSeek) {
    (void)kNullDriver;
    auto a = OpenAlAudio::open("");
    ASSERT_TRUE(a);
    Assets assets;
    if (!assets.load(FIZZARO_TEST_ASSET_DIR)) GTEST_SKIP() << "no baked assets";
    const SoundAsset* track = nullptr;
    for (const auto& [name, snd] : assets.sounds())
        if (snd.length > OpenAlAudio::kStreamAbove + 2) track = &snd;
    if (!track) GTEST_SKIP() << "no long track baked";
    const SoundHandle h = a->play(*track, true);
    EXPECT_TRUE(a->streamed(h));
    EXPECT_TRUE(a->audible(h));
    a->set_position(h, 3.0);
    EXPECT_NEAR(a->position(h), 3.0, 0.01);
    for (int i = 0; i < 10; ++i) a->tick(1.0 / 60);
    EXPECT_TRUE(a->is_playing(h));
    const SoundHandle once = a->play(*track, false);
    a->set_position(once, track->length + 10);  // past the end: clamped to the track
    EXPECT_LE(a->position(once), track->length);
    a->stop(h);
    EXPECT_FALSE(a->is_playing(h));
    EXPECT_FALSE(a->streamed(h)) << "its buffers go with it";
}

TEST(OpenAl, UndecodableFilePlaysSilentlyForItsLength) {
    (void)kNullDriver;
    auto a = OpenAlAudio::open("");
    ASSERT_TRUE(a);
    const SoundAsset broken{"sndBroken", "/nonexistent/sndBroken.ogg", 0.5, false};
    const SoundHandle h = a->play(broken, false);
    EXPECT_FALSE(a->audible(h));
    a->tick(0.3);
    EXPECT_TRUE(a->is_playing(h));
    a->tick(0.3);
    EXPECT_FALSE(a->is_playing(h));
}

// A sound file that is missing, empty or not a sound, played short or streamed, is said once a file
// (however often it plays), and still plays silently for its length.
TEST(OpenAl, MissingOrBrokenSoundFilesAreSaidOnceAFile) {
    (void)kNullDriver;
    auto a = OpenAlAudio::open("");
    ASSERT_TRUE(a);
    const std::string dir = ::testing::TempDir() + "/fz_openal_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/empty.ogg").flush();
    std::ofstream(dir + "/garbage.ogg") << "OggS but nothing after it";
    const std::vector<SoundAsset> sounds{
        {"sndMissing", dir + "/missing.ogg", 0.5, false},
        {"sndEmpty", dir + "/empty.ogg", 0.5, false},
        {"sndGarbage", dir + "/garbage.ogg", 0.5, false},
        {"sndLongGarbage", dir + "/garbage.ogg", 30, false},  // long: streamed, the same file
        {"sndLongMissing", dir + "/long-missing.ogg", 30, false},
    };
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round)
        for (const SoundAsset& s : sounds) EXPECT_TRUE(a->is_playing(a->play(s, false))) << s.name;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    for (const char* file : {"/missing.ogg", "/empty.ogg", "/garbage.ogg", "/long-missing.ogg"})
        EXPECT_NE(err.find(dir + file), std::string::npos) << file << ": " << err;
    EXPECT_EQ(err.find("fizzaro: "), 0u) << err;
    std::filesystem::remove_all(dir);
}

TEST(OpenAl, NoDeviceFallsBackToSilenceThatKeepsPlayState) {
    (void)kNullDriver;
    std::string err;
    EXPECT_FALSE(OpenAlAudio::open("no such sound card", &err));
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
    std::string note;
    auto a = make_audio(true, "no such sound card", &note);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->has_device());
    EXPECT_NE(note.find("off"), std::string::npos) << note;
    const SoundAsset tip{"sndTip", "", 0.4, false};
    const SoundHandle h = a->play(tip, false);
    EXPECT_TRUE(a->is_playing(h));
    a->tick(0.5);
    EXPECT_FALSE(a->is_playing(h));
}

// The drivers' own complaints about a missing sound card stay off the terminal; the game reports
// it in one line of its own. Run in a child process, as OpenAL Soft picks its drivers once.
TEST(OpenAlDeathTest, DriverNoiseStaysOffStderr) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            OpenAlAudio::open("", nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST(OpenAl, TheLoudestFrenzyStackNeverClips) {
    // Every frenzy pair at full gain with its destroyed twin, a scream, a shout, the explosion and
    // the airhorn on top, mixed offline by the real mixer: the peak stays under full scale.
    std::string err;
    auto a = OpenAlAudio::open_offline(44100, &err);
    if (!a) GTEST_SKIP() << err;
    Assets assets;
    if (!assets.load(FIZZARO_TEST_ASSET_DIR)) GTEST_SKIP() << "no baked assets";
    const char* const pairs[][2] = {{"8", "9"},   {"10", "11"}, {"12", "13"}, {"14", "15"},
                                    {"24", "27"}, {"25", "26"}, {"28", "29"}};
    std::vector<float> out(2 * 4410);
    for (const auto& pair : pairs) {
        a->stop_all();
        for (const char* name : {pair[0], pair[1], "30", "0", "sndExplosion", "sndAirhorn"}) {
            ASSERT_FALSE(assets.sound(name).placeholder) << name;
            ASSERT_NE(a->play(assets.sound(name), false), 0u) << name;
        }
        float peak = 0;
        for (int chunk = 0; chunk < 20; ++chunk) {  // two seconds, the streams fed between chunks
            ASSERT_TRUE(a->render(out.data(), 4410));
            for (float x : out) peak = std::max(peak, std::fabs(x));
            a->tick(0.1);
        }
        EXPECT_GT(peak, 0.1f) << pair[0] << ": the stack is silent";
        EXPECT_LE(peak, 1.0f) << pair[0] << " with " << pair[1] << " clips at " << 20 * std::log10(peak) << " dBFS";
    }
}

// A sound a browser is still fetching is silent while it is on its way, but not remembered as
// broken: played again once it has come, it sounds. A track begun before its file came keeps its
// time silently and joins in where it would be by then.
TEST(OpenAl, ASoundOnItsWayIsSilentUntilItComes) {
    (void)kNullDriver;
    namespace fs = std::filesystem;
    auto a = OpenAlAudio::open("");
    ASSERT_TRUE(a);
    Assets assets;
    const SoundAsset* baked = baked_sound(assets);
    const SoundAsset* track = nullptr;
    for (const auto& [name, snd] : assets.sounds())
        if (snd.length > OpenAlAudio::kStreamAbove + 2) track = &snd;
    if (!baked || !track) GTEST_SKIP() << "no baked sounds under " << FIZZARO_TEST_ASSET_DIR;
    static fs::path later;
    later = scratch::folder("fizzaro_openal_later");
    fs::create_directories(later);
    asset_arrival::set_hooks(
        [](const std::string& file, bool) { return file.rfind(later.string(), 0) == 0 && !fs::exists(file); }, nullptr);
    struct Unhook {
        ~Unhook() { asset_arrival::set_hooks(nullptr, nullptr); }
    } unhook;
    const SoundAsset tip{"sndLater", (later / "tip.ogg").string(), baked->length, false};
    const SoundAsset music{"sndLaterTrack", (later / "track.ogg").string(), track->length, false};

    const SoundHandle first = a->play(tip, false);
    EXPECT_FALSE(a->audible(first)) << "a sound on its way made a noise";
    const SoundHandle song = a->play(music, true);
    EXPECT_FALSE(a->audible(song));
    for (int i = 0; i < 30; ++i) a->tick(1.0 / 60);
    EXPECT_TRUE(a->is_playing(song)) << "a looping track on its way stopped";
    EXPECT_FALSE(a->streamed(song));

    fs::copy_file(baked->file, tip.file);
    fs::copy_file(track->file, music.file);
    a->tick(1.0 / 60);
    EXPECT_TRUE(a->audible(a->play(tip, false))) << "a sound that has come is still taken as broken";
    EXPECT_TRUE(a->streamed(song) && a->audible(song)) << "the track did not start when its file came";
    EXPECT_NEAR(a->position(song), 31.0 / 60, 0.05) << "the track did not join where it would be";
    a->stop_all();
}
