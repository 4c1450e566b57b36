// The baker's contract at its command line: the same catalogue bakes to the same bytes, and a bad
// request fails with a non-zero status and a one-line reason instead of a half-written manifest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "baked.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

struct BakeResult {
    int status;
    std::string err;
};

BakeResult bake(const fs::path& out, const std::string& args) {
    const fs::path err = out.string() + ".err";
    const std::string cmd = std::string("\"") + FIZZARO_BAKE + "\" --out \"" + out.string() + "\" " + args + " >/dev/null 2>\"" +
                            err.string() + "\"";
    const int status = std::system(cmd.c_str());
    return {status, baked::read_bytes(err)};
}

std::map<std::string, std::string> files_under(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().lexically_relative(dir).string()] = baked::read_bytes(e.path());
    return out;
}

// A small but varied subset of the real catalogue: fonts, the path, the smallest animated sprite and
// the shortest sound.
std::string subset() {
    std::string names = "ZOQsharefont pathText sCross";
    const json& m = baked::manifest();
    std::string sprite, sound;
    double best = 1e18, shortest = 1e18;
    const json sprites_js = m.value("sprites", json::object());  // items() of a temporary dangles
    for (const auto& [n, s] : sprites_js.items())
        if (s["frames"].size() > 1 && s.value("w", 0) * s.value("h", 0) * double(s["frames"].size()) < best)
            best = s.value("w", 0) * s.value("h", 0) * double(s["frames"].size()), sprite = n;
    const json sounds_js = m.value("sounds", json::object());  // items() of a temporary dangles
    for (const auto& [n, s] : sounds_js.items())
        if (s.value("length", 1e9) < shortest) shortest = s.value("length", 1e9), sound = n;
    return names + (sprite.empty() ? "" : " " + sprite) + (sound.empty() ? "" : " " + sound);
}

class BakeRun : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("fz_bake_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(BakeRun, SameCatalogueSameBytes) {
    const std::string only = "--only " + subset();
    ASSERT_EQ(bake(root / "a", only).status, 0) << only;
    ASSERT_EQ(bake(root / "b", only).status, 0) << only;
    const auto a = files_under(root / "a"), b = files_under(root / "b");
    ASSERT_TRUE(a.contains("manifest.json"));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.contains(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two bakes";
    }
}

TEST_F(BakeRun, BadRequestsFailWithOneLine) {
    const std::vector<std::string> bad = {"--only sNoSuchSprite", "--only", "--frobnicate", "--gallery"};
    for (const std::string& args : bad) {
        const BakeResult r = bake(root / "bad", args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(root / "bad" / "manifest.json")) << args;
    }
}
}  // namespace
