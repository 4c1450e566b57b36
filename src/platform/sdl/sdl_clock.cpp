// SdlClock: frame pacing on SDL's performance counter.
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <cmath>

SdlClock::SdlClock(double target_fps)
    : target_(target_fps > 0 ? target_fps : 60),
      fps_(target_),
      micros_(static_cast<std::int64_t>(1e6 / target_)),
      freq_(SDL_GetPerformanceFrequency()) {}

std::uint64_t SdlClock::now_us() const {
    const std::uint64_t c = SDL_GetPerformanceCounter();
    return c / freq_ * 1000000 + c % freq_ * 1000000 / freq_;
}

void SdlClock::tick() {
    std::uint64_t now = now_us();
    // NOTE: rounded up, so that a whole second holds exactly `target` frames (16666 us would fit 61).
    const auto frame_us = static_cast<std::uint64_t>(std::ceil(1e6 / target_));
    if (last_ == 0) {  // the first frame: nothing to wait for, one nominal step
        last_ = second_start_ = now;
        deadline_ = now + frame_us;
        return;
    }
    // NOTE: the deadlines follow an ideal grid so that small overshoots do not add up (a second of
    // 60 frames must measure 60); sleep to within 2 ms of the deadline, then spin.
    while (now < deadline_) {
        const std::uint64_t left = deadline_ - now;
        if (left > 2000) SDL_Delay(static_cast<Uint32>((left - 2000) / 1000));
        now = now_us();
    }
    deadline_ += frame_us;
    if (deadline_ + frame_us < now) deadline_ = now + frame_us;  // fell behind (a pause): start afresh
    micros_ = static_cast<std::int64_t>(now - last_);
    last_ = now;
    ++frames_in_second_;
    if (now - second_start_ >= 1000000) {
        fps_ = frames_in_second_;
        frames_in_second_ = 0;
        second_start_ = now;
    }
}
