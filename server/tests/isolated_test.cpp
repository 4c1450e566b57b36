// Replays in a child process: verdicts come back whole, however large the input, and a replay that
// stalls, eats memory or crashes costs its worker no more than its limits.
#include "isolated.h"

#include <gtest/gtest.h>

#include "support.h"

namespace {

std::string taps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::to_string(i) + " tap 0 300 500\n";
    return s;
}

TEST(Isolated, VerdictsComeBackAndLimitsHold) {
    lb::Isolation iso{{LB_TEST_SERVICE, "--verify-child"}, 2000, 256u << 20};
    lb::IsolatedVerifier v("test-build", iso);
    const int many = 120000;  // about 2.5 MB of input, far past a pipe's buffer
    struct Case {
        const char* what;
        std::string start, input;
        std::int64_t frames, score;
        lb::Outcome outcome;
        std::int64_t replayed;
        std::string end_save;
    } cases[] = {
        {"a few taps", "", taps(3), 100, 3, lb::Outcome::Verified, 3, "save:3"},
        {"on from a save", "save:40", taps(2), 100, 42, lb::Outcome::Verified, 42, "save:42"},
        {"a long session", "", taps(many), many, many, lb::Outcome::Verified, many, "save:" + std::to_string(many)},
        {"a forged score", "", taps(2), 100, 9, lb::Outcome::Differs, 2, "save:2"},
        {"the console", "", taps(1) + "5 answer loom\n", 100, 1, lb::Outcome::Console, 0, ""},
        {"a replay that never ends", "", taps(1) + "# hang\n", 100, 1, lb::Outcome::TooLong, 0, ""},
        {"a replay that eats memory", "", "# hog\n", 100, 0, lb::Outcome::TooLong, 0, ""},
        {"a replay that crashes", "", "# crash\n", 100, 0, lb::Outcome::BadInput, 0, ""},
    };
    for (const Case& c : cases) {
        lb::Verdict r = v.verify({"test-build", c.start, c.input, 1, c.frames, c.score}, lb::Limits{});
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.reason;
        EXPECT_EQ(r.score, c.replayed) << c.what;
        EXPECT_EQ(r.end_save, c.end_save) << c.what;
        // NOTE: the stalled replay sleeps for an hour; only its kill at the deadline answers too_long.
        if (r.outcome != lb::Outcome::Verified && r.outcome != lb::Outcome::Differs) {
            EXPECT_NE(r.reason, "") << c.what;
        }
    }
}

}  // namespace
