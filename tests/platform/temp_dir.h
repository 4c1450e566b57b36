// A fresh directory under the system temp dir for one test, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Built inside a running test: the constructor needs the current test's info, which is null
// elsewhere.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process 41 running test B of suite A gets fz_platform_41_A_B, so parallel processes stay
        // apart, but two objects in one test share a directory.
        path = std::filesystem::temp_directory_path() / (std::string("fz_platform_") + std::to_string(::getpid()) +
                                                         "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form doesn't throw on a failed removal; an exception leaving a destructor
        // would end the process.
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    // Replaces existing text; the temporary stream closes at the statement's end, so read() sees
    // it all.
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
