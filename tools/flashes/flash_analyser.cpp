// The flash analyser: per-cell transition detectors, their counts over the last second, and the
// field window where a quarter flashed most.
#include "flash_analyser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr float kLumaStep = 0.1f;     // a transition is at least this change of relative luminance
constexpr float kDarkBelow = 0.8f;    // ... with its darker state below this
constexpr float kRedShare = 0.8f;     // saturated red: R / (R + G + B) at least this
constexpr float kChromaStep = 0.2f;   // a colour transition: more than this apart in u'v'
constexpr double kAreaShare = 0.25;   // of the field window, for a frame to count

// sRGB to linear, per 8-bit channel value.
const std::array<float, 256>& linear_table() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

// CIE 1976 u'v' of linear sRGB; a colour too dark to have one reads as the white point's.
void chromaticity(float r, float g, float b, float& u, float& v) {
    const float X = 0.4124f * r + 0.3576f * g + 0.1805f * b;
    const float Y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float Z = 0.0193f * r + 0.1192f * g + 0.9505f * b;
    const float d = X + 15 * Y + 3 * Z;
    if (d < 1e-4f) {
        u = 0.1978f, v = 0.4683f;
        return;
    }
    u = 4 * X / d, v = 9 * Y / d;
}

// True when this luminance makes a transition from the cell's last extreme.
bool luminance_transition(float L, float& ext, float& lo, float& hi, signed char& dir) {
    if (dir == 0) {
        lo = std::min(lo, L), hi = std::max(hi, L);
        if (L - lo >= kLumaStep && lo < kDarkBelow) return dir = 1, ext = L, true;
        if (hi - L >= kLumaStep && L < kDarkBelow) return dir = -1, ext = L, true;
        return false;
    }
    if (dir > 0) {
        if (L > ext) return ext = L, false;
        if (ext - L >= kLumaStep && L < kDarkBelow) return dir = -1, ext = L, true;
        return false;
    }
    if (L < ext) return ext = L, false;
    if (L - ext >= kLumaStep && ext < kDarkBelow) return dir = 1, ext = L, true;
    return false;
}

}  // namespace

FlashField phone_field(int frame_w, double screen_width_mm, double distance_mm) {
    const double span_mm = 2 * distance_mm * std::tan(5 * std::numbers::pi / 180);
    const double w = span_mm / screen_width_mm * frame_w;
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(w * 256 / 341))};
}

FlashAnalyser::FlashAnalyser(int w, int h, double fps, FlashField field, int cell)
    : w_(std::max(1, w)), h_(std::max(1, h)), cell_(std::max(1, cell)) {
    gw_ = (w_ + cell_ - 1) / cell_;
    gh_ = (h_ + cell_ - 1) / cell_;
    win_w_ = std::clamp(static_cast<int>(std::lround(double(field.w) / cell_)), 1, gw_);
    win_h_ = std::clamp(static_cast<int>(std::lround(double(field.h) / cell_)), 1, gh_);
    per_second_ = std::max(1, static_cast<int>(std::lround(fps)));
    const auto n = static_cast<std::size_t>(gw_) * static_cast<std::size_t>(gh_);
    cells_.resize(n);
    general_ring_.resize(n * static_cast<std::size_t>(per_second_));
    red_ring_.resize(n * static_cast<std::size_t>(per_second_));
    general_count_.resize(n);
    red_count_.resize(n);
    sum_r_.resize(n), sum_g_.resize(n), sum_b_.resize(n);
    sat_.resize(static_cast<std::size_t>(gw_ + 1) * static_cast<std::size_t>(gh_ + 1));
}

void FlashAnalyser::add_frame(const std::uint8_t* rgba) {
    const auto& lin = linear_table();
    std::fill(sum_r_.begin(), sum_r_.end(), 0.f);
    std::fill(sum_g_.begin(), sum_g_.end(), 0.f);
    std::fill(sum_b_.begin(), sum_b_.end(), 0.f);
    // This frame's transitions replace those of the frame a second ago in the ring.
    const std::size_t n = cells_.size();
    std::uint8_t* general = &general_ring_[n * static_cast<std::size_t>(frames() % per_second_)];
    std::uint8_t* red = &red_ring_[n * static_cast<std::size_t>(frames() % per_second_)];
    for (std::size_t i = 0; i < n; ++i) general_count_[i] -= general[i], red_count_[i] -= red[i];
    for (int y = 0; y < h_; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) * 4;
        const std::size_t base = static_cast<std::size_t>(y / cell_) * static_cast<std::size_t>(gw_);
        for (int x = 0; x < w_; ++x) {
            const std::size_t c = base + static_cast<std::size_t>(x / cell_);
            sum_r_[c] += lin[row[4 * x]], sum_g_[c] += lin[row[4 * x + 1]], sum_b_[c] += lin[row[4 * x + 2]];
        }
    }
    for (int gy = 0; gy < gh_; ++gy)
        for (int gx = 0; gx < gw_; ++gx) {
            const std::size_t i = static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw_) + static_cast<std::size_t>(gx);
            const float px = static_cast<float>((std::min(w_, (gx + 1) * cell_) - gx * cell_) *
                                                (std::min(h_, (gy + 1) * cell_) - gy * cell_));
            const float r = sum_r_[i] / px, g = sum_g_[i] / px, b = sum_b_[i] / px;
            const float L = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            float u = 0, v = 0;
            chromaticity(r, g, b, u, v);
            const bool is_red = r + g + b > 1e-4f && r / (r + g + b) >= kRedShare;
            Cell& c = cells_[i];
            if (!c.seen) {
                c = Cell{L, L, L, 0, true, u, v, is_red};
                general[i] = red[i] = 0;
                continue;
            }
            general[i] = luminance_transition(L, c.ext, c.lo, c.hi, c.dir) ? 1 : 0;
            red[i] = 0;
            if (std::hypot(u - c.u, v - c.v) > kChromaStep) {
                red[i] = c.red || is_red ? 1 : 0;
                c.u = u, c.v = v, c.red = is_red;
            }
            general_count_[i] += general[i], red_count_[i] += red[i];
        }
    general_.push_back(flashes(general_count_));
    red_.push_back(flashes(red_count_));
}

FlashAnalyser::Place FlashAnalyser::worst_window(const std::vector<std::uint16_t>& counts, int least) {
    std::vector<int>& sat = sat_;
    const std::size_t sw = static_cast<std::size_t>(gw_) + 1;
    for (int y = 0; y < gh_; ++y) {
        int row = 0;
        for (int x = 0; x < gw_; ++x) {
            row += counts[static_cast<std::size_t>(y) * static_cast<std::size_t>(gw_) + static_cast<std::size_t>(x)] >= least;
            sat[(static_cast<std::size_t>(y) + 1) * sw + static_cast<std::size_t>(x) + 1] =
                sat[static_cast<std::size_t>(y) * sw + static_cast<std::size_t>(x) + 1] + row;
        }
    }
    Place best;
    int most = -1;
    for (int y = 0; y + win_h_ <= gh_; ++y)
        for (int x = 0; x + win_w_ <= gw_; ++x) {
            auto at = [&](int xx, int yy) { return sat[static_cast<std::size_t>(yy) * sw + static_cast<std::size_t>(xx)]; };
            const int n = at(x + win_w_, y + win_h_) - at(x, y + win_h_) - at(x + win_w_, y) + at(x, y);
            if (n > most) most = n, best.x = x * cell_, best.y = y * cell_;
        }
    best.area = double(most) / (double(win_w_) * win_h_);
    return best;
}

// A flash is two transitions; the area flashing k times or more only shrinks as k grows, so the
// count is found by halving the range.
FlashAnalyser::Count FlashAnalyser::flashes(const std::vector<std::uint16_t>& counts) {
    int most = 0;
    for (const std::uint16_t c : counts) most = std::max<int>(most, c);
    Count out{0, worst_window(counts, 2)};
    if (out.place.area < kAreaShare) {
        if (out.place.area == 0) out.place = worst_window(counts, 1);
        return out;
    }
    int lo = 1, hi = most / 2;  // lo flashes hold; find the most that do
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (worst_window(counts, 2 * mid).area >= kAreaShare) lo = mid;
        else hi = mid - 1;
    }
    return {lo, worst_window(counts, 2 * lo)};
}

std::vector<FlashSecond> FlashAnalyser::seconds() const {
    std::vector<FlashSecond> out;
    for (int first = 0; first < frames(); first += per_second_) {
        FlashSecond s;
        s.second = first / per_second_;
        int most = -1;
        for (int f = first; f < std::min(frames(), first + per_second_); ++f) {
            const Count& g = general_[static_cast<std::size_t>(f)];
            const Count& r = red_[static_cast<std::size_t>(f)];
            s.general = std::max(s.general, g.flashes);
            s.red = std::max(s.red, r.flashes);
            // The place shown is the worst flashing, general or red, the larger area on a tie.
            for (const Count* c : {&g, &r})
                if (c->flashes > most || (c->flashes == most && c->place.area > s.area))
                    most = c->flashes, s.x = c->place.x, s.y = c->place.y, s.area = c->place.area;
        }
        out.push_back(s);
    }
    return out;
}

int FlashAnalyser::worst_general() const {
    int n = 0;
    for (const FlashSecond& s : seconds()) n = std::max(n, s.general);
    return n;
}

int FlashAnalyser::worst_red() const {
    int n = 0;
    for (const FlashSecond& s : seconds()) n = std::max(n, s.red);
    return n;
}

std::string FlashAnalyser::report() const {
    std::string out;
    char line[160];
    for (const FlashSecond& s : seconds()) {
        std::snprintf(line, sizeof line, "second %3d: general %2d, red %2d; worst window at (%d, %d), %.0f%% of it flashing\n",
                      s.second, s.general, s.red, s.x, s.y, 100 * s.area);
        out += line;
    }
    std::snprintf(line, sizeof line, "worst second: general %d, red %d (window %d x %d px, %d frames a second)\n",
                  worst_general(), worst_red(), win_w_ * cell_, win_h_ * cell_, per_second_);
    return out + line;
}
