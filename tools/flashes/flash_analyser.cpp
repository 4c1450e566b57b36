// The flash analyser: per-cell transitions in each frame, then per field window the frames where
// a quarter of it made the same transition at once, counted over the last second.
#include "flash_analyser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr float kLumaStep = 0.1f;      // a transition is at least this change of relative luminance
constexpr float kDarkBelow = 0.8f;     // ... with its darker state below this
constexpr float kRedShare = 0.8f;      // saturated red: R / (R + G + B) at least this
constexpr float kChromaStep = 0.2f;    // a colour transition: more than this apart in u'v'
constexpr float kChromaMoved = 1e-3f;  // a cell's colour moved this frame
constexpr double kAreaShare = 0.25;    // of the field window, changing together
// A change is accumulated over at most this part of a second: half a cycle of a three-a-second
// flash, the limit itself. A slower change cannot be one of more flashes than that.
constexpr double kSpanSeconds = 1.0 / 6;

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

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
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
    wx_ = gw_ - win_w_ + 1;
    wy_ = gh_ - win_h_ + 1;
    per_second_ = std::max(1, static_cast<int>(std::lround(fps)));
    span_ = std::max(1, static_cast<int>(std::lround(fps * kSpanSeconds)));
    levels_ = std::min(255, per_second_ / 2);
    const std::size_t n = at(gw_) * at(gh_), ring = n * at(span_);
    lum_.resize(n), run_from_.resize(n), run_dir_.resize(n), run_start_.resize(n);
    lum_ring_.resize(ring), u_ring_.resize(ring), v_ring_.resize(ring), red_ring_.resize(ring);
    sum_r_.resize(n), sum_g_.resize(n), sum_b_.resize(n);
    flags_.resize(n);
    sat_.resize(at(gw_ + 1) * at(gh_ + 1));
    const std::size_t windows = at(wx_) * at(wy_);
    now_level_.resize(windows), now_area_.resize(windows);
    for (Windows* k : {&general_w_, &red_w_}) {
        k->up.resize(n), k->down.resize(n), k->way.resize(n), k->count.resize(n);
        k->events.resize(n * at(per_second_));
        k->level.resize(windows * at(per_second_));
        k->reached.resize(windows * at(levels_ + 1));
        k->area.resize(windows);
    }
}

void FlashAnalyser::add_frame(const std::uint8_t* rgba) {
    const auto& lin = linear_table();
    std::fill(sum_r_.begin(), sum_r_.end(), 0.f);
    std::fill(sum_g_.begin(), sum_g_.end(), 0.f);
    std::fill(sum_b_.begin(), sum_b_.end(), 0.f);
    for (int y = 0; y < h_; ++y) {
        const std::uint8_t* row = rgba + at(y) * at(w_) * 4;
        const std::size_t base = at(y / cell_) * at(gw_);
        for (int x = 0; x < w_; ++x) {
            const std::size_t c = base + at(x / cell_);
            sum_r_[c] += lin[row[4 * x]], sum_g_[c] += lin[row[4 * x + 1]], sum_b_[c] += lin[row[4 * x + 2]];
        }
    }
    const int f = frames();
    const std::size_t n = lum_.size();
    // The rings' slot for this frame holds the frame span_ ago; the previous frame's is before it.
    const std::size_t slot = at(f % span_) * n, prev = at((f + span_ - 1) % span_) * n;
    const std::size_t second = at(f % per_second_) * n;  // the cells' transition ring
    for (int gy = 0; gy < gh_; ++gy)
        for (int gx = 0; gx < gw_; ++gx) {
            const std::size_t i = at(gy) * at(gw_) + at(gx);
            const float px = static_cast<float>((std::min(w_, (gx + 1) * cell_) - gx * cell_) *
                                                (std::min(h_, (gy + 1) * cell_) - gy * cell_));
            const float r = sum_r_[i] / px, g = sum_g_[i] / px, b = sum_b_[i] / px;
            const float L = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            float u = 0, v = 0;
            chromaticity(r, g, b, u, v);
            const bool is_red = r + g + b > 1e-4f && r / (r + g + b) >= kRedShare;
            for (Windows* k : {&general_w_, &red_w_}) {
                k->up[i] = k->down[i] = 0;
                k->count[i] = static_cast<std::uint16_t>(k->count[i] - k->events[second + i]);
                k->events[second + i] = 0;
            }
            if (f == 0) {
                lum_[i] = L, run_dir_[i] = 0;
                for (int s = 0; s < span_; ++s) {
                    const std::size_t k = at(s) * n + i;
                    lum_ring_[k] = L, u_ring_[k] = u, v_ring_[k] = v, red_ring_[k] = is_red;
                }
                continue;
            }
            // A run of luminance moving one way (still frames keep it); what it has moved within
            // the span counts, and a cell makes the transition in the frames it is still moving.
            const float d = L - lum_[i];
            const signed char way = d > 0 ? 1 : d < 0 ? -1 : 0;
            if (way != 0 && way != run_dir_[i]) run_dir_[i] = way, run_start_[i] = f - 1, run_from_[i] = lum_[i];
            const float from = f - run_start_[i] > span_ ? lum_ring_[slot + i] : run_from_[i];
            if (way > 0 && L - from >= kLumaStep && from < kDarkBelow) mark(general_w_, i, 1, second + i);
            if (way < 0 && from - L >= kLumaStep && L < kDarkBelow) mark(general_w_, i, -1, second + i);
            // Into or out of a saturated red, from a colour seen within the span.
            if (std::hypot(u - u_ring_[prev + i], v - v_ring_[prev + i]) > kChromaMoved)
                for (int s = 0; s < span_; ++s) {
                    const std::size_t k = at(s) * n + i;
                    if (bool(red_ring_[k]) != is_red && std::hypot(u - u_ring_[k], v - v_ring_[k]) > kChromaStep) {
                        mark(red_w_, i, is_red ? 1 : -1, second + i);
                        break;
                    }
                }
            lum_[i] = L;
            lum_ring_[slot + i] = L, u_ring_[slot + i] = u, v_ring_[slot + i] = v, red_ring_[slot + i] = is_red;
        }
    const Count general = judge(general_w_, f), red = judge(red_w_, f);
    general_.push_back(general);
    red_.push_back(red);
}

void FlashAnalyser::mark(Windows& k, std::size_t i, int way, std::size_t slot) {
    (way > 0 ? k.up : k.down)[i] = 1;
    if (k.way[i] == way) return;
    k.way[i] = static_cast<signed char>(way);
    k.events[slot] = 1;
    ++k.count[i];
}

void FlashAnalyser::sum(const std::vector<std::uint8_t>& flags, std::vector<int>& sat) const {
    const std::size_t sw = at(gw_) + 1;
    for (int y = 0; y < gh_; ++y) {
        int row = 0;
        for (int x = 0; x < gw_; ++x) {
            row += flags[at(y) * at(gw_) + at(x)];
            sat[at(y + 1) * sw + at(x + 1)] = sat[at(y) * sw + at(x + 1)] + row;
        }
    }
}

double FlashAnalyser::share(const std::vector<int>& sat, std::size_t window) const {
    const int x = static_cast<int>(window % at(wx_)), y = static_cast<int>(window / at(wx_));
    const std::size_t sw = at(gw_) + 1;
    const auto s = [&](int xx, int yy) { return sat[at(yy) * sw + at(xx)]; };
    return (s(x + win_w_, y + win_h_) - s(x, y + win_h_) - s(x + win_w_, y) + s(x, y)) / (double(win_w_) * win_h_);
}

FlashAnalyser::Count FlashAnalyser::judge(Windows& k, int f) {
    const std::size_t windows = at(wx_) * at(wy_), n = k.up.size();
    const double enough = kAreaShare * win_w_ * win_h_;
    std::fill(now_level_.begin(), now_level_.end(), 0);
    // Level 0 is any change together (for the report); level j, places with 2j transitions or
    // more changing together, either way: a flash is a pair, so flashes in and out of step with
    // each other are still concurrent. Each level's area only shrinks, so the climb stops where no window
    // holds a quarter any more.
    std::size_t widest = 0;
    double widest_share = -1;
    for (int j = 0; j <= levels_; ++j) {
        std::size_t changing = 0;
        for (std::size_t i = 0; i < n; ++i) changing += flags_[i] = (k.up[i] || k.down[i]) && k.count[i] >= 2 * j;
        if (j > 0 && changing < enough) break;
        sum(flags_, sat_);
        bool any = false;
        for (std::size_t wi = 0; wi < windows; ++wi) {
            const double together = share(sat_, wi);
            if (j == 0 && together > widest_share) widest_share = together, widest = wi;
            if (j == 0 || together < kAreaShare) continue;
            now_level_[wi] = static_cast<std::uint8_t>(j), now_area_[wi] = static_cast<float>(together);
            any = true;
        }
        if (j > 0 && !any) break;
    }
    // Each window's frames over the last second by level; k flashes need 2k frames at level k or
    // more.
    std::uint8_t* ring = &k.level[at(f % per_second_) * windows];
    const std::size_t levels = at(levels_) + 1;
    std::size_t best = 0;
    int best_flashes = -1;
    for (std::size_t wi = 0; wi < windows; ++wi) {
        std::uint16_t* reached = &k.reached[wi * levels];
        if (f >= per_second_) --reached[ring[wi]];
        ring[wi] = now_level_[wi];
        ++reached[ring[wi]];
        if (now_level_[wi] > 0) k.area[wi] = now_area_[wi];
        int flashes = 0, frames = 0;
        for (int j = levels_; j >= 1; --j) {
            frames += reached[j];
            if (frames >= 2 * j) {
                flashes = j;
                break;
            }
        }
        if (flashes > best_flashes || (flashes == best_flashes && k.area[wi] > k.area[best]))
            best_flashes = flashes, best = wi;
    }
    const std::size_t wi = best_flashes > 0 ? best : widest;
    const int wx = static_cast<int>(wi % at(wx_)), wy = static_cast<int>(wi / at(wx_));
    return {best_flashes, {wx * cell_, wy * cell_, best_flashes > 0 ? double(k.area[best]) : widest_share}};
}

std::vector<FlashSecond> FlashAnalyser::seconds() const {
    std::vector<FlashSecond> out;
    for (int first = 0; first < frames(); first += per_second_) {
        FlashSecond s;
        s.second = first / per_second_;
        int most = -1;
        for (int f = first; f < std::min(frames(), first + per_second_); ++f) {
            const Count& g = general_[at(f)];
            const Count& r = red_[at(f)];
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
        std::snprintf(line, sizeof line,
                      "second %3d: general %2d, red %2d; worst window at (%d, %d), %.0f%% of it changing together\n",
                      s.second, s.general, s.red, s.x, s.y, 100 * s.area);
        out += line;
    }
    std::snprintf(line, sizeof line, "worst second: general %d, red %d (window %d x %d px, %d frames a second)\n",
                  worst_general(), worst_red(), win_w_ * cell_, win_h_ * cell_, per_second_);
    return out + line;
}
