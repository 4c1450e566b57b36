// Shared access to the baked asset directory for the asset tests.
#pragma once
#include <gtest/gtest.h>

#define STB_IMAGE_HEADER_ONLY  // the decoder itself comes from libstb
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

// One atlas page decoded to RGBA, loaded once per test process; empty when unreadable.
struct Page {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
};

inline const Page& page(int index) {
    static std::map<int, Page> pages;
    auto [it, fresh] = pages.try_emplace(index);
    if (fresh) {
        const std::string file = asset_dir() + "/" + manifest()["pages"][index].get<std::string>();
        int n = 0;
        it->second.px.reset(stbi_load(file.c_str(), &it->second.w, &it->second.h, &n, 4));
    }
    return it->second;
}

}  // namespace baked
