// Clock: the measured frame rate and the time since the last frame, and the frame step rule.
#pragma once
#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    // Called once at the start of every frame (waits for the target rate on the real clock).
    virtual void tick() = 0;
    virtual double measured_fps() const = 0;             // frames in the last second
    virtual std::int64_t micros_since_last() const = 0;  // since the previous tick
    virtual void set_target_fps(double fps) = 0;
    virtual double target_fps() const = 0;
};

// The frame step: exactly 1 while the measured rate is exactly 60, otherwise the time since the
// last frame in 60ths of a second, clamped to 0.1..60. A frame time within a microsecond of the
// measured rate's is that rate's exact step (whole microseconds make 30 fps 1.99998, not 2).
inline double frame_step(double measured_fps, std::int64_t micros) {
    if (measured_fps == 60.0) return 1.0;
    const double us = static_cast<double>(micros);
    if (measured_fps > 0 && us > 1e6 / measured_fps - 1 && us < 1e6 / measured_fps + 1) {
        const double t = 60.0 / measured_fps;
        return t < 0.1 ? 0.1 : t > 60.0 ? 60.0 : t;
    }
    double t = us * 3.0 / 50000.0;
    return t < 0.1 ? 0.1 : t > 60.0 ? 60.0 : t;
}

// Headless: a fixed simulated rate, as fast as the machine runs.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(double fps = 60) { set_target_fps(fps); }
    void tick() override {}
    double measured_fps() const override { return fps_; }
    std::int64_t micros_since_last() const override { return micros_; }
    void set_target_fps(double fps) override {
        fps_ = fps > 0 ? fps : 60;
        micros_ = static_cast<std::int64_t>(1e6 / fps_ + 0.5);
    }
    double target_fps() const override { return fps_; }
    // Lets a test pretend the app was paused for a while before the next frame.
    void set_micros(std::int64_t us) { micros_ = us; }
    // Replays a recorded clock: the rate it measured and the time since its last frame.
    void set_measured(double fps, std::int64_t us) { fps_ = fps > 0 ? fps : 60, micros_ = us; }

  private:
    double fps_ = 60;
    std::int64_t micros_ = 16667;
};
