// The flash analyser on synthetic sequences whose flash counts are known by construction.
#include "flash_analyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 600, kH = 1000;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
constexpr Rgb kGrey{128, 128, 128};       // about the relative luminance of kRed (0.22 against 0.21)
constexpr Rgb kLightGrey{237, 237, 237};  // relative luminance 0.85: within 0.15 of white, above 0.80

// A w x h rectangle at (x, y) in `fg`, over `bg`, one frame; with `bars`, only every other run of
// that many rows of it. With `phases`, 20 px bars instead, alternating `bg` and `fg` at 10 Hz,
// bar b `b % phases` frames ahead, at `frame`.
struct Frame {
    Rgb bg, fg = kBlack;
    int x = 0, y = 0, w = 0, h = 0, bars = 0, phases = 0, frame = 0;
};

// The grey of relative luminance L.
Rgb grey(double L) {
    const double s = L <= 0.0031308 ? 12.92 * L : 1.055 * std::pow(L, 1 / 2.4) - 0.055;
    const auto c = static_cast<std::uint8_t>(std::lround(255 * s));
    return {c, c, c};
}

// Runs `frames` frames at 60 fps through the analyser.
FlashAnalyser analyse(int frames, const std::function<Frame(int)>& at) {
    FlashAnalyser a(kW, kH, 60, phone_field(kW));
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (int f = 0; f < frames; ++f) {
        const Frame fr = at(f);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool in = x >= fr.x && x < fr.x + fr.w && y >= fr.y && y < fr.y + fr.h &&
                                (fr.bars == 0 || (y / fr.bars) % 2 == 0);
                const Rgb c = fr.phases ? ((fr.frame + (y / 20) % fr.phases) / 3) % 2 ? fr.fg : fr.bg
                              : in      ? fr.fg
                                        : fr.bg;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        a.add_frame(rgba.data());
    }
    return a;
}

// Alternates `a` and `b` over the whole screen, `hz` full cycles a second.
std::function<Frame(int)> strobe(Rgb a, Rgb b, int hz) {
    return [=](int f) { return Frame{(f / (30 / hz)) % 2 ? b : a}; };
}

// A square alternating black and white at 10 Hz on a black screen.
std::function<Frame(int)> flashing_square(int size) {
    return [=](int f) { return Frame{kBlack, (f / 3) % 2 ? kWhite : kBlack, 120, 300, size, size}; };
}

struct Case {
    const char* what;
    std::function<Frame(int)> frames;
    int general, red;  // the worst second's flashes
};

TEST(FlashAnalyser, CountsGeneralAndRedFlashesAsDefined) {
    const Case cases[] = {
        {"10 Hz black/white strobe", strobe(kBlack, kWhite, 10), 10, 0},
        {"2 Hz strobe, under the limit", strobe(kBlack, kWhite, 2), 2, 0},
        // Even in luminance: equal steps of sRGB value would peak sharply (0.75 to 1 and back
        // within a third of a second), which is a flash.
        {"slow fade up and down over 3 s",
         [](int f) {
             const int k = f % 180;
             return Frame{grey((k < 90 ? k : 180 - k) / 90.0)};
         },
         0, 0},
        {"150 px square at 10 Hz, under a quarter of the field", flashing_square(150), 0, 0},
        {"300 px square at 10 Hz, over a quarter of the field", flashing_square(300), 10, 0},
        {"a 5 Hz luminance triangle of 0.2 to 0.5, moving 0.05 a frame: the change builds up",
         [](int f) {
             const int k = f % 12;
             return Frame{grey(0.2 + 0.05 * (k < 6 ? k : 12 - k))};
         },
         5, 0},
        {"the left and right halves at 10 Hz, each against the other: a quarter of every window "
         "changes each way at once",
         [](int f) {
             const auto at = [](int k) { return (k / 3) % 2 ? kWhite : kBlack; };
             return Frame{at(f), at(f + 3), 0, 0, kW / 2, kH};
         },
         10, 0},
        {"the left half brightening by steps while the right half darkens, in turn: no place "
         "comes back, so no flash",
         [](int f) {
             const auto steps = [](int k) { return std::clamp(k / 6, 0, 5); };
             return Frame{grey(0.77 - 0.15 * steps(f + 3)), grey(0.02 + 0.15 * steps(f)), 0, 0, kW / 2, kH};
         },
         0, 0},
        {"20 px bars over the screen at 10 Hz, together half of it",
         [](int f) { return Frame{kBlack, (f / 3) % 2 ? kWhite : kBlack, 0, 0, kW, kH, 20}; }, 10, 0},
        {"20 px bars at 10 Hz in five phases, a fifth of the screen each: in step or not, they "
         "flash together",
         [](int f) {
             Frame fr{kBlack, kWhite, 0, 0, kW, kH};
             fr.phases = 5;
             fr.frame = f;
             return fr;
         },
         10, 0},
        {"red/green at 10 Hz", strobe(kRed, kGreen, 10), 10, 10},
        {"red/grey of equal luminance: red flashes only", strobe(kRed, kGrey, 10), 0, 10},
        {"green/blue: no saturated red", strobe(kGreen, kBlue, 10), 10, 0},
        {"white/light grey: the darker state is above 0.80", strobe(kWhite, kLightGrey, 10), 0, 0},
        {"both halves at 2 Hz, out of step: 2 a second in each place, not 4",
         [](int f) {
             const auto at = [](int k) { return (k / 15) % 2 ? kWhite : kBlack; };
             return Frame{at(f), at(f + 7), 0, 0, kW, kH / 2};
         },
         2, 0},
        {"a bright square sweeping to and fro four times a second: each place flashes 4 times "
         "a second, but never a quarter of the field at once",
         [](int f) {
             const int k = (f * 48) % 1440, x = (k < 720 ? k : 1440 - k) - 120;
             return Frame{kBlack, kWhite, x, 300, 120, 120};
         },
         0, 0},
    };
    for (const Case& c : cases) {
        const FlashAnalyser a = analyse(180, c.frames);
        EXPECT_EQ(a.worst_general(), c.general) << c.what;
        EXPECT_EQ(a.worst_red(), c.red) << c.what;
        EXPECT_EQ(a.seconds().size(), 3u) << c.what;
    }
}

TEST(FlashAnalyser, PlacesTheWorstWindowOverTheFlashingArea) {
    const FlashAnalyser a = analyse(60, flashing_square(300));
    const FlashField field = phone_field(kW);
    const FlashSecond s = a.seconds().front();
    EXPECT_LE(s.x, 120);
    EXPECT_GE(s.x + field.w, 420 - 4);  // a cell's rounding
    EXPECT_LE(s.y, 300);
    EXPECT_GE(s.y + field.h, 600 - 4);
    EXPECT_NEAR(s.area, 300.0 * 300 / (field.w * field.h), 0.03);
}

// The phone's field comes from the same geometry that gives the desktop estimate: 10 degrees of a
// 15-inch 4:3 screen (305 mm wide) seen from 24 inches covers about 341 of its 1024 pixels.
TEST(FlashAnalyser, PhoneFieldScalesTheDesktopEstimate) {
    const FlashField desktop = phone_field(1024, 305, 610);
    EXPECT_NEAR(desktop.w, 341, 341 * 0.06);
    EXPECT_NEAR(desktop.h, 256, 256 * 0.06);
    const FlashField phone = phone_field(600);
    EXPECT_EQ(phone.w, 485);
    EXPECT_EQ(phone.h, 364);
}

}  // namespace
