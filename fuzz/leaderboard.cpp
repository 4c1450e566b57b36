// The desktop leaderboard's file "leaderboard.json", as a start reads it. Whatever it holds, the
// stand-in starts; once it writes the file again, that file reads back to the same state and is
// written again byte for byte the same (the scores a start keeps are the ones it writes).
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/files/files.h"
#include "platform/services/desktop.h"

namespace {

Files& files() {
    static Files f(fuzz::scratch() + "/leaderboard");
    return f;
}

std::string written() {
    return files().read("leaderboard.json").value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files& f = files();
    {
        std::ofstream out(f.path("leaderboard.json"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string first;
    {
        DesktopLeaderboard lb(f);
        lb.sign_in();
        lb.post_score("fuzz", 42);
        fuzz::check(lb.signed_in(), "signed in after a sign-in");
        fuzz::check(lb.posts().size() == 1, "a signed-in post is kept");
        first = written();
    }
    fuzz::check(!first.empty(), "the file is written");
    {
        DesktopLeaderboard again(f);
        fuzz::check(again.signed_in(), "the sign-in reads back");
        again.post_score("fuzz", 42);
        fuzz::check(written() == first, "what was written reads back and writes the same");
    }
    return 0;
}
