// Adapter from the service's verifier interface to the game's in-process replay (runner/verify.h).
#include "game_verifier.h"

#include "runner/verify.h"

namespace lb {
namespace {

// Translates between the service's claim, limits and verdict and the types of the game's replay
// code. verify copies the claim across, runs fz::verify_session in the calling process and maps
// the result back, with outcome_of translating the outcome by name, so the two enums need not
// share an order.
Outcome outcome_of(fz::VerifyResult::Outcome o) {
    using O = fz::VerifyResult::Outcome;
    switch (o) {
        case O::Verified:
            return Outcome::Verified;
        case O::Differs:
            return Outcome::Differs;
        case O::Console:
            return Outcome::Console;
        case O::BadInput:
            return Outcome::BadInput;
        case O::TooLong:
            return Outcome::TooLong;
        case O::UnknownBuild:
            return Outcome::UnknownBuild;
    }
    // Reached only by a value outside the listed cases; it counts as bad input, never as verified.
    return Outcome::BadInput;
}

class GameVerifier final : public Verifier {
  public:
    std::string build_id() const override { return std::string(fz::build_id()); }
    Verdict verify(const Claim& c, const Limits& l) override {
        fz::VerifyClaim claim;
        claim.build = c.build;
        claim.start_save = c.start_save;
        claim.input = c.input;
        claim.seed = c.seed;
        claim.frames = c.frames;
        claim.score = c.score;
        fz::VerifyLimits limits;
        limits.max_frames = l.max_frames;
        limits.max_input_bytes = l.max_input_bytes;
        fz::VerifyResult r = fz::verify_session(claim, limits);
        // r is local and done with, so its strings are moved out instead of copied.
        return Verdict{outcome_of(r.outcome), r.score, std::move(r.end_save), std::move(r.reason)};
    }
};

}  // namespace

std::unique_ptr<Verifier> make_game_verifier() {
    return std::make_unique<GameVerifier>();
}

}  // namespace lb
