// A flash analyser: reads a run's frames and counts, for each second, the general and the red
// flashes that cover enough of a 10-degree visual field to matter to a photosensitive player.
//  - Relative luminance per pixel from sRGB. A place makes a general transition while its
//    luminance keeps moving one way and has moved at least 0.1 within the last sixth of a second,
//    the darker state below 0.80.
//  - A red transition is a change of more than 0.2 in CIE 1976 u'v' chromaticity to or from a
//    saturated red (R / (R + G + B) >= 0.8, on linear values) within the last sixth of a second.
//  - A flash is a pair of opposing transitions of one place, and flashes count where they happen
//    together: a field window flashed k times in the last second when, in 2k of its frames, places
//    that each flashed k times or more made a quarter of it change at once. Places
//    that flash at different moments (a bright sprite sweeping across) do not add up, nor do
//    places that change once (one thing brightening, another darkening). Each second's figure is
//    the worst window's over its worst one-second span.
// Frames are analysed in square cells (linear colour averaged over each), which keeps a minute of
// frames cheap; a cell is far smaller than the area threshold. No game code: it reads pixels only.
#pragma once
#include <cstddef>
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
    int general = 0, red = 0;  // flashes in the worst one-second span ending in this second
    int x = 0, y = 0;          // top-left corner (frame pixels) of the window that flashed most
    double area = 0;           // the share of that window that changed together at its last
                               // counted frame (or, with none, the most that changed at once), 0..1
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
    struct Place {
        int x = 0, y = 0;
        double area = 0;
    };
    struct Count {
        int flashes = 0;
        Place place;
    };
    // One kind of transition (general or red) over every cell and window position.
    struct Windows {
        // Per cell: whether it is changing this frame, each way; the way of its last transition (0
        // before one); its transitions over the last second (a ring of frames) and their sum.
        std::vector<std::uint8_t> up, down;
        std::vector<signed char> way;
        std::vector<std::uint8_t> events;
        std::vector<std::uint16_t> count;
        // Per window: over the last second (a ring of frames), its level: the most flashes k for
        // which places flashing k times or more made a quarter of it change together in that
        // frame; how many of those frames have each level; the share at its last frame with one.
        std::vector<std::uint8_t> level;
        std::vector<std::uint16_t> reached;
        std::vector<float> area;
    };
    // Window levels of frame f from `k`'s cells; the worst window of the last second.
    Count judge(Windows& k, int f);
    // Cell i is changing `way` in this frame (a transition when the way is new); `slot` is this
    // frame's place in the cells' ring.
    void mark(Windows& k, std::size_t i, int way, std::size_t slot);
    // The summed-area table of `flags` into sat.
    void sum(const std::vector<std::uint8_t>& flags, std::vector<int>& sat) const;
    double share(const std::vector<int>& sat, std::size_t window) const;

    int w_, h_, cell_, gw_, gh_, win_w_, win_h_, wx_, wy_, per_second_, span_, levels_;
    // Per cell: last frame's luminance, the way it is moving (0 still so far), where that run began
    // (frame index and luminance), and the last span_ frames' luminance and chromaticity (rings).
    std::vector<float> lum_, run_from_;
    std::vector<signed char> run_dir_;
    std::vector<int> run_start_;
    std::vector<float> lum_ring_, u_ring_, v_ring_;
    std::vector<std::uint8_t> red_ring_;
    std::vector<float> sum_r_, sum_g_, sum_b_;
    // Reused each frame: flags, summed-area tables, this frame's level and share per window.
    std::vector<std::uint8_t> flags_, now_level_;  // levels up to 255
    std::vector<int> sat_;
    std::vector<float> now_area_;
    Windows general_w_, red_w_;
    std::vector<Count> general_, red_;  // per frame
};
