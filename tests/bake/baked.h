// Shared access to the baked asset directory for the asset tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/page_file.h"

namespace baked {

inline std::string asset_dir() {
    return FIZZARO_TEST_ASSET_DIR;
}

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

// One atlas page decoded to premultiplied RGBA, as the game loads it, once per test process;
// empty when unreadable.
struct Page {
    int w = 0, h = 0;
    std::unique_ptr<std::uint8_t[]> px;
};

inline const Page& page(int index) {
    static std::map<int, Page> pages;
    auto [it, fresh] = pages.try_emplace(index);
    if (fresh) {
        PageImage img;
        if (load_page(asset_dir() + "/" + manifest()["pages"][index].get<std::string>(), img))
            it->second = {img.w, img.h, std::move(img.rgba)};
    }
    return it->second;
}

}  // namespace baked
