// Shared access to the baked asset directory for the asset tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace baked {

inline std::string asset_dir() { return FIZZARO_TEST_ASSET_DIR; }

// The manifest of the build's bake; an empty object when it is missing or broken.
inline const nlohmann::json& manifest() {
    static const nlohmann::json m = [] {
        std::ifstream in(asset_dir() + "/manifest.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() ? j : nlohmann::json::object();
    }();
    return m;
}

inline std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace baked
