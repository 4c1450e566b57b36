// bench/verify: how fast a posted session replays. A tapping session of N frames (default 20,000:
// the warning tapped away, then bursts of frenzy taps with pauses) is verified once to learn its
// score, then again R times (default 5) on this thread; prints the best and median frames per
// second and what an hour of play (216,000 frames) takes to verify on one core.
//   build/bench/verify [--frames N] [--reps R]     (pin it: taskset -c 3 build/bench/verify)
#include "runner/verify.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Taps every 6 frames for 15 seconds, then 5 seconds of rest, over and over.
std::string tapping_session(int frames) {
    std::string s = "400 tap 0 300 500\n";
    for (int f = 460, i = 0; f < frames; f += 6, ++i) {
        if ((f - 460) % 1200 >= 900) continue;
        s += std::to_string(f) + " tap " + std::to_string(i % 2) + ' ' + std::to_string(150 + (i * 37) % 300) + ' ' +
             std::to_string(300 + (i * 53) % 400) + '\n';
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 20000, reps = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames")
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--reps")
            reps = std::max(1, std::atoi(argv[i + 1]));
    }
    fz::VerifyClaim claim{std::string(fz::build_id()), "", tapping_session(frames), 1, frames, 0};
    const fz::VerifyLimits limits{frames, claim.input.size()};
    const fz::VerifyResult first = fz::verify_session(claim, limits);
    if (first.outcome != fz::VerifyResult::Outcome::Differs) {
        std::fprintf(stderr, "verify: the session did not replay: %s\n", first.reason.c_str());
        return 1;
    }
    claim.score = first.score;
    std::vector<double> fps;
    for (int r = 0; r < reps; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const fz::VerifyResult again = fz::verify_session(claim, limits);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (again.outcome != fz::VerifyResult::Outcome::Verified) {
            std::fprintf(stderr, "verify: the replay did not verify: %s\n", again.reason.c_str());
            return 1;
        }
        fps.push_back(frames / s);
    }
    std::sort(fps.begin(), fps.end());
    const double median = fps[fps.size() / 2], best = fps.back();
    std::printf("verify: %d frames, score %lld, %d replays\n", frames, static_cast<long long>(claim.score), reps);
    std::printf("verify: %.0f frames/s per core (median), best %.0f; an hour of play in %.1f s\n", median, best,
                216000.0 / median);
    return 0;
}
