// SdlClock: the real frame clock. tick() waits out the rest of the target frame time, then measures
// the time since the previous tick; the measured rate is the number of ticks in the last whole second.
#pragma once
#include <cstdint>

#include "platform/clock/clock.h"

class SdlClock final : public Clock {
  public:
    explicit SdlClock(double target_fps = 60);
    void tick() override;
    double measured_fps() const override { return fps_; }
    std::int64_t micros_since_last() const override { return micros_; }
    void set_target_fps(double fps) override { target_ = fps > 0 ? fps : 60; }
    double target_fps() const override { return target_; }

  private:
    std::uint64_t now_us() const;
    double target_;
    double fps_;
    std::int64_t micros_;
    std::uint64_t last_ = 0, second_start_ = 0, deadline_ = 0;
    int frames_in_second_ = 0;
    std::uint64_t freq_;
};
