// Png: a PNG file read back as RGBA rows for pixel probes (empty `px` when it cannot be read).
#pragma once
#include <stb_image.h>

#include <memory>
#include <string>

struct Png {
    int w = 0, h = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> px{nullptr, stbi_image_free};
    explicit Png(const std::string& file) {
        int n = 0;
        px.reset(stbi_load(file.c_str(), &w, &h, &n, 4));
    }
    int at(int x, int y, int c) const { return px.get()[(y * w + x) * 4 + c]; }
};
