// Atlas page files. The baker writes each page as premultiplied RGBA compressed in one LZ4 block
// (".page", below); a hand-made atlas (tests, benches) may use straight-alpha PNGs instead, which
// are premultiplied here on load. Either way the loader hands out premultiplied RGBA.
//
// A ".page" file: the 4 bytes "FZP1", then width, height and the block's size in bytes (each a
// little-endian uint32), then the LZ4 block, which decodes to exactly width x height x 4 bytes.
// Nothing may follow the block, so a truncated or padded file is refused from its size alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace page_file {
inline constexpr char kMagic[4] = {'F', 'Z', 'P', '1'};
inline constexpr std::size_t kHeaderBytes = 16;
inline constexpr int kMaxSide = 4096;  // far above the baker's 2048: a bigger side is a broken file
}  // namespace page_file

struct PageImage {
    int w = 0, h = 0;
    std::unique_ptr<std::uint8_t[]> rgba;  // w x h x 4, premultiplied
};

// The page's size from its header alone; false and *error when it is missing, not a page or (for
// a ".page") not exactly as long as its header says.
bool read_page_size(const std::string& file, int& w, int& h, std::string* error = nullptr);
// The whole page, decoded; false and *error when it cannot be read or decoded.
bool load_page(const std::string& file, PageImage& out, std::string* error = nullptr);
// Decodes one LZ4 block into `out`, which it must fill exactly; false on any malformed input
// (never reads or writes outside the two spans).
bool lz4_block_decode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);
