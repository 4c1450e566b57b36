// BackingScale: the judgement of each window of frames.
#include "platform/gfx/backing_scale.h"

#include <algorithm>

void BackingScale::set_floor(double floor) {
    floor_ = std::clamp(floor, 0.0, 1.0);
    scale_ = std::max(scale_, floor_);
}

bool BackingScale::frame(double interval_ms) {
    if (!(interval_ms > 0) || interval_ms > kGapMs) return false;
    window_[static_cast<std::size_t>(n_++)] = interval_ms;
    if (n_ < kWindow) return false;
    n_ = 0;
    // NOTE: the median, not the mean: one hitch (a page of art uploading) is not a slow GPU.
    std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
    return judge(window_[kWindow / 2]);
}

bool BackingScale::judge(double median) {
    const double was = scale_;
    if (no_gain_rest_ > 0) --no_gain_rest_;
    if (since_up_ < kCalmMost && ++since_up_ > kUpHeld) calm_needed_ = kCalmFirst;
    const bool probed_up = probing_up_;
    probing_up_ = false;
    if (median > kOverMs) {
        calm_ = 0;
        if (since_up_ <= kUpHeld) {  // the step up did not fit: the next try waits longer
            calm_needed_ = std::min(calm_needed_ * 2, kCalmMost);
            since_up_ = kCalmMost;
        }
        if (probed_up) {
            scale_ = before_;
            return scale_ != was;
        }
        if (scale_ <= floor_ + 1e-9) {
            if (descending_ && median > top_ms_ * kHelped) {
                // Down to the floor and no quicker: not the GPU's filling. Back to where it was.
                scale_ = top_;
                no_gain_rest_ = no_gain_next_;
                no_gain_next_ = std::min(no_gain_next_ * 2, kNoGainRestMost);
            }
            descending_ = false;
            return scale_ != was;
        }
        if (no_gain_rest_ > 0 && scale_ >= top_ - 1e-9) return false;
        if (!descending_) top_ = scale_, top_ms_ = median, descending_ = true;
        scale_ = std::max(floor_, scale_ * kStep);
        return true;
    }
    descending_ = false;
    if (median < kFitMs && scale_ < 1) {
        if (++calm_ < calm_needed_) return false;
        calm_ = 0;
        before_ = scale_;
        scale_ = std::min(1.0, scale_ / kStep);
        probing_up_ = true;
        since_up_ = 0;
        return true;
    }
    calm_ = 0;
    return false;
}
