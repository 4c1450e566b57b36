// verify_session with a look at the replayed game before it is taken down: the runner's tests read
// its state dump there, to hold the replay to the rendered run it checks.
#pragma once
#include <functional>

#include "runner/verify.h"

class App;

namespace fz {

// As verify_session; `at_end` sees the app after the last frame replayed (not called when nothing
// was replayed).
VerifyResult verify_session(const VerifyClaim&, const VerifyLimits&, const std::function<void(App&)>& at_end);

}  // namespace fz
