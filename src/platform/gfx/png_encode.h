// A PNG made in memory, for files the caller writes itself (replaced whole, as the save is).
#pragma once
#include <stb_image_write.h>

#include <cstdint>
#include <string>

// Appends the PNG of `w` x `h` straight-alpha RGBA pixels, rows top first, to `out`.
inline bool png_encode(const std::uint8_t* rgba, int w, int h, std::string& out) {
    auto add = [](void* to, void* data, int n) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(n));
    };
    return stbi_write_png_to_func(add, &out, w, h, 4, rgba, w * 4) != 0;
}
