// The baked sounds as the player hears them: each OGG decoded as the game decodes it, then held to
// the mix rules (no clipping, no DC), music at one loudness, loops without a click at the seam, and
// each destroyed frenzy track following the beat of its normal twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// NOTE: last: stb_vorbis defines short macros that break the headers above.
#include <stb_vorbis.h>

namespace {

using nlohmann::json;

// Frame f of channel c lies at pcm[f * channels + c]. A sound that could not be decoded stays
// empty, and frames() then gives 0 without dividing by zero channels.
struct Decoded {
    int channels = 0, rate = 0;
    std::vector<float> pcm;  // interleaved
    long frames() const { return channels ? long(pcm.size()) / channels : 0; }
    float at(long frame, int ch) const {
        // Wraps in both directions, so -1 is the last frame: with 1000 frames, (-1 % 1000 + 1000)
        // % 1000 = 999. The sound must not be empty.
        long n = frames();
        return pcm[size_t(((frame % n) + n) % n) * size_t(channels) + size_t(ch)];
    }
};

// Parsed once and kept. A missing or broken manifest gives an empty object instead of an
// exception, which the first test reports.
const json& sounds() {
    static const json s = [] {
        std::ifstream in(std::string(FIZZARO_TEST_ASSET_DIR) + "/manifest.json");
        json m = json::parse(in, nullptr, false);
        return m.is_object() && m.contains("sounds") ? m["sounds"] : json::object();
    }();
    return s;
}

Decoded decode(const std::string& name) {
    Decoded d;
    if (!sounds().contains(name)) return d;
    std::string file = std::string(FIZZARO_TEST_ASSET_DIR) + "/" + sounds()[name].value("file", "");
    short* out = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &d.channels, &d.rate, &out);
    // The decoder returns a negative count on failure, and pcm then stays empty. The buffer it
    // allocates is the caller's to free; freeing null does nothing.
    if (frames > 0 && out) d.pcm.assign(out, out + size_t(frames) * size_t(d.channels));
    std::free(out);
    for (auto& x : d.pcm) x /= 32768.f;
    return d;
}

double rms(const Decoded& d) {
    double sum = 0;
    for (float x : d.pcm) sum += double(x) * x;
    return d.pcm.empty() ? 0 : std::sqrt(sum / double(d.pcm.size()));
}

const char* const kCalm[] = {"16", "17", "18", "19", "20", "21", "22", "23"};
// Normal track first, destroyed twin second.
const char* const kPairs[][2] = {{"8", "9"},   {"10", "11"}, {"12", "13"}, {"14", "15"},
                                 {"24", "27"}, {"25", "26"}, {"28", "29"}};

TEST(SoundLevels, NoSoundClipsOrCarriesDc) {
    ASSERT_FALSE(sounds().empty()) << "no baked manifest";
    for (const auto& [name, entry] : sounds().items()) {
        Decoded d = decode(name);
        ASSERT_FALSE(d.pcm.empty()) << name << ": does not decode";
        float peak = 0;
        double mean = 0;
        for (float x : d.pcm) {
            peak = std::max(peak, std::fabs(x));
            mean += x;
        }
        mean /= double(d.pcm.size());
        // -1 dBFS is 10^(-1/20), about 0.891 of full scale.
        EXPECT_LE(peak, 0.891f) << name << ": peak above -1 dBFS";
        EXPECT_LT(std::fabs(mean), 0.005) << name << ": DC offset";
        EXPECT_EQ(d.rate, 44100) << name;
    }
}

TEST(SoundLevels, MusicLoopsShareOneLoudnessAndHaveNoSeamClick) {
    std::vector<std::string> music(std::begin(kCalm), std::end(kCalm));
    for (const auto& p : kPairs) music.insert(music.end(), {p[0], p[1]});
    double ref = rms(decode("16"));
    // The reference must not be near silence, since every other track is divided by it.
    ASSERT_GT(ref, 0.01);
    for (const auto& name : music) {
        Decoded d = decode(name);
        ASSERT_EQ(d.channels, 2) << name << ": music is stereo";
        // 1.5 dB either way allows about 0.84 to 1.19 times the reference.
        EXPECT_NEAR(20 * std::log10(rms(d) / ref), 0, 1.5) << name << ": loudness off the other tracks";
        // The step across the seam must look like any other step nearby, not a click.
        for (int ch = 0; ch < 2; ++ch) {
            // The seam is the step from the last frame to the first. It is measured against the
            // largest step within 4410 frames, 0.1 s, on either side; starting at 2 keeps the seam
            // itself out of that maximum.
            float seam = std::fabs(d.at(0, ch) - d.at(-1, ch)), around = 0;
            for (long i = 2; i < 4410; ++i) {
                around = std::max(around, std::fabs(d.at(i, ch) - d.at(i - 1, ch)));
                around = std::max(around, std::fabs(d.at(-i, ch) - d.at(-i - 1, ch)));
            }
            // The small constant lets a quiet seam pass: with steps of 0.01 around it, the limit
            // is 0.013.
            EXPECT_LE(seam, around * 1.2f + 1e-3f) << name << ": click where the loop wraps";
        }
    }
}

// Energy per 50 ms slice, mono.
std::vector<double> envelope(const Decoded& d) {
    std::vector<double> e;
    // 2205 frames at 44100 Hz. An incomplete last slice is dropped. Both channels are read, so the
    // sound must be stereo.
    long slice = d.rate / 20;
    for (long s = 0; s + slice <= d.frames(); s += slice) {
        double sum = 0;
        for (long i = s; i < s + slice; ++i) sum += std::fabs(d.at(i, 0)) + std::fabs(d.at(i, 1));
        e.push_back(sum);
    }
    return e;
}

// Pearson correlation over the common length. Means and scale cancel out, so only the shape
// counts: {1, 2, 3} against {2, 4, 6} gives 4 / sqrt(2 * 8) = 1. An empty or flat input gives 0.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0, ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) ma += a[i] / double(n), mb += b[i] / double(n);
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

TEST(SoundLevels, DestroyedTrackIsItsTwinDamaged) {
    for (size_t k = 0; k < std::size(kPairs); ++k) {
        const auto& p = kPairs[k];
        Decoded normal = decode(p[0]), destroyed = decode(p[1]);
        // Equal lengths make slice i cover the same moment in both envelopes.
        ASSERT_EQ(normal.frames(), destroyed.frames()) << p[0] << "/" << p[1];
        EXPECT_NE(normal.pcm, destroyed.pcm) << p[1] << " is not damaged";
        EXPECT_GT(correlation(envelope(normal), envelope(destroyed)), 0.5) << p[1] << " does not follow " << p[0];
        // ...and against another pair's normal track it must not line up as well.
        const char* other = kPairs[(k + 1) % std::size(kPairs)][0];
        // Guards against a match that any two tracks would reach. The index wraps, so the last
        // pair is compared with track 8.
        EXPECT_LT(correlation(envelope(decode(other)), envelope(destroyed)),
                  correlation(envelope(normal), envelope(destroyed)))
            << p[1];
    }
}

}  // namespace
