// Runs a verifier in a child process, so that no replay can hold a worker longer than its wall
// time or take more memory than it is given: the child lowers its own limits before it reads the
// claim, and the parent kills it at the deadline. The child is always the program named at start-up
// with fixed arguments; the claim goes in on its standard input, the verdict comes out on its
// standard output, both as JSON.
#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "verifier.h"

namespace lb {

struct Isolation {
    std::vector<std::string> argv;           // the child's program and arguments
    std::int64_t wall_ms = 60000;            // a replay's wall time
    std::size_t memory_bytes = 1024u << 20;  // a replay's address space
};

class IsolatedVerifier final : public Verifier {
  public:
    IsolatedVerifier(std::string build, Isolation iso) : build_(std::move(build)), iso_(std::move(iso)) {}
    std::string build_id() const override { return build_; }
    Verdict verify(const Claim& claim, const Limits& limits) override;

  private:
    std::string build_;
    Isolation iso_;
};

// The child's side: lowers its limits to `memory_bytes` and `cpu_seconds`, reads one claim from
// `in`, writes `inner`'s verdict to `out`. Returns the exit status.
int run_verify_child(Verifier& inner, std::size_t memory_bytes, std::int64_t cpu_seconds, std::istream& in,
                     std::ostream& out);

}  // namespace lb
