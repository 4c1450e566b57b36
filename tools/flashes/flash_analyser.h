// A flash analyser: reads a run's frames and counts, for each second, the general and the red
// flashes that cover enough of a 10-degree visual field to matter to a photosensitive player.
//  - Relative luminance per pixel from sRGB. A general transition is a change of at least 0.1 from
//    the last extreme where the darker state is below 0.80; a flash is a pair of opposing ones.
//  - A red transition is a change of more than 0.2 in CIE 1976 u'v' chromaticity to or from a
//    saturated red (R / (R + G + B) >= 0.8, on linear values); pairs of them are red flashes.
//  - Each cell counts its own flashes over the last second. A second has k flashes when the cells
//    with k or more in it cover at least 25 % of the field window somewhere on the screen, so
//    flashes in different places at different times do not add up; each second's figure is its
//    worst sliding one-second window.
// Frames are analysed in square cells (linear colour averaged over each), which keeps a minute of
// frames cheap; a cell is far smaller than the area threshold. No game code: it reads pixels only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The 10-degree field in frame pixels. The usual estimate is a 341 x 256 window of a 1024 x 768
// desktop screen seen from 22-26 inches; for a phone, see phone_field().
struct FlashField {
    int w = 341, h = 256;
};

// The field on a phone held at reading distance: 10 degrees at `distance_mm` spans
// 2 * d * tan(5 deg); the frame's width is the screen's `screen_width_mm`. The window keeps the
// desktop estimate's 4:3 shape. 600 px on a 65 mm wide screen seen from 300 mm: 485 x 364 px.
FlashField phone_field(int frame_w, double screen_width_mm = 65, double distance_mm = 300);

struct FlashSecond {
    int second = 0;
    int general = 0, red = 0;  // flashes in the worst one-second window ending in this second
    int x = 0, y = 0;          // top-left corner (frame pixels) of the field window that changed most
    double area = 0;           // the share of that window flashing that often (or, with none
                               // counted, at least once), 0..1
};

class FlashAnalyser {
public:
    // Frames of w x h pixels at `fps` frames a second, analysed in `cell` px squares.
    FlashAnalyser(int w, int h, double fps, FlashField field, int cell = 4);

    // One frame: w * h RGBA pixels, top row first.
    void add_frame(const std::uint8_t* rgba);

    int frames() const { return static_cast<int>(general_.size()); }
    // Each second seen so far (the last one may be partial).
    std::vector<FlashSecond> seconds() const;
    // The most general / red flashes in any one second.
    int worst_general() const;
    int worst_red() const;

    // The report: one line per second, then the worst figures.
    std::string report() const;

private:
    struct Cell {
        float ext = 0, lo = 0, hi = 0;  // last extreme (or, before the first transition, the range)
        signed char dir = 0;            // direction of the last luminance transition, 0 before one
        bool seen = false;
        float u = 0, v = 0;             // chromaticity at the last colour transition
        bool red = false;               // that state was a saturated red
    };
    struct Place {
        int x = 0, y = 0;
        double area = 0;
    };

    struct Count {
        int flashes = 0;
        Place place;
    };
    // The window holding most cells of `counts` at `least` transitions or more.
    Place worst_window(const std::vector<std::uint16_t>& counts, int least);
    // The most flashes that a quarter of some window has made in the last second.
    Count flashes(const std::vector<std::uint16_t>& counts);

    int w_, h_, cell_, gw_, gh_, win_w_, win_h_, per_second_;
    std::vector<Cell> cells_;
    // The last second's transitions per cell (a ring of frames), and their sums.
    std::vector<std::uint8_t> general_ring_, red_ring_;
    std::vector<std::uint16_t> general_count_, red_count_;
    std::vector<float> sum_r_, sum_g_, sum_b_;
    std::vector<int> sat_;  // summed-area table, reused
    std::vector<Count> general_, red_;  // per frame
};
