// The leaderboard program: flags, the database, the HTTP server on the loopback, the workers, and
// the replay child. The verifier comes from the caller, so the program the service ships and the
// one its tests start differ only in that.
#pragma once
#include <memory>

#include "verifier.h"

namespace lb {

using MakeVerifier = std::unique_ptr<Verifier> (*)();

int run_service(int argc, char** argv, MakeVerifier make);

}  // namespace lb
