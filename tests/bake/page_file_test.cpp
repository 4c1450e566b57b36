// Atlas page files, the baker's writer against the game's reader: every byte comes back, and a
// damaged file or block is refused without reading or writing outside its buffers.
#include "platform/assets/page_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bake_steps.h"
#include "baked.h"

namespace {
namespace fs = std::filesystem;

// Clear runs, an opaque run and noise, like a page's trimmed art with gaps between.
std::vector<std::uint8_t> sample_rgba(int w, int h) {
    // Four bytes a pixel, all starting at zero, so bytes the loop skips stay clear.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < px.size(); ++i) {
        // The fixed seed gives the same bytes on every run. It steps for every byte, used or not,
        // and wraps modulo 2^32; the top byte is taken because the low bits of such a generator
        // repeat soonest.
        seed = seed * 1664525u + 1013904223u;
        // Each 97 bytes hold 40 of noise, 20 of 0xC8 and 37 zeros. 97 is not a multiple of 4, so
        // the runs start on a different channel each time round.
        if (i % 97 < 40)
            px[i] = static_cast<std::uint8_t>(seed >> 24);
        else if (i % 97 < 60)
            px[i] = 0xC8;
    }
    return px;
}

class PageFile : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("fz_page_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PageFile, WhatTheBakerWritesLoadsByteForByte) {
    // Unequal sides, so a width and height swapped between writer and reader would show.
    const int w = 37, h = 23;
    const std::vector<std::uint8_t> px = sample_rgba(w, h);
    const std::string file = (dir / "p.page").string();
    ASSERT_TRUE(bake::write_page(file, px, w, h));
    int rw = 0, rh = 0;
    ASSERT_TRUE(read_page_size(file, rw, rh));
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    PageImage img;
    std::string error;
    ASSERT_TRUE(load_page(file, img, &error)) << error;
    ASSERT_EQ(img.w, w);
    ASSERT_EQ(img.h, h);
    // std::equal trusts the second buffer to be as long as the first, 37 * 23 * 4 = 3404 bytes, so
    // the size checks above have to stop the test first.
    EXPECT_TRUE(std::equal(px.begin(), px.end(), img.rgba.get()));
}

TEST_F(PageFile, DamagedFilesAreRefusedByName) {
    const std::vector<std::uint8_t> px = sample_rgba(16, 16);
    const std::string good = (dir / "good.page").string();
    ASSERT_TRUE(bake::write_page(good, px, 16, 16));
    const std::string bytes = baked::read_bytes(good);
    // Low byte first, as in the header: 100000 (0x000186A0) becomes A0 86 01 00.
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The splices rely on the header's layout: magic at byte 0, width at 4, height at 8. Writing
    // width 8 over 16 leaves a block that decodes to 1024 bytes under a header that promises 512.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"magic only", "FZP1"},
        {"header only", bytes.substr(0, page_file::kHeaderBytes)},
        {"last byte cut", bytes.substr(0, bytes.size() - 1)},
        {"a byte too many", bytes + '\0'},
        {"zero width", "FZP1" + le32(0) + bytes.substr(8)},
        {"too tall", bytes.substr(0, 8) + le32(100000) + bytes.substr(12)},
        {"the block lies about its pixels", bytes.substr(0, 4) + le32(8) + bytes.substr(8)},
        {"not a page nor an image", "FZP0" + bytes.substr(4)},
        // Another image format is held to a page's bounds too, before its pixels are asked for.
        {"an empty image", "P5\n0 7\n255\n"},
        {"an image of 17 bytes claiming 3.2 GB", "P5 29000 29000 255\n"},
        {"an image a side too wide", "P5\n4097 1\n255\n" + std::string(4097, '\x7f')},
    };
    for (const auto& c : cases) {
        const std::string file = (dir / "bad.page").string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load; trunc drops the previous case.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        PageImage img;
        std::string error;
        EXPECT_FALSE(load_page(file, img, &error)) << c.what;
        EXPECT_NE(error.find("bad.page"), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(img.rgba) << c.what;
        // In these cases the stated size is itself out of bounds, so asking for the size alone
        // must fail too.
        if (c.bytes.rfind("P5", 0) == 0) {
            int w = 0, h = 0;
            EXPECT_FALSE(read_page_size(file, w, h, &error)) << c.what;
        }
    }
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(read_page_size((dir / "nowhere.page").string(), w, h, &error));
    EXPECT_NE(error.find("nowhere.page"), std::string::npos) << error;
}

TEST(Lz4Block, RunsDecodeAndMalformedBlocksFail) {
    using Bytes = std::vector<std::uint8_t>;
    // token 0x1F: one literal, then a match of 15 + 4 more bytes (0x04) at offset 1: a run of 'a'.
    const Bytes run = {0x1F, 'a', 0x01, 0x00, 0x04, 0x10, 'z'};
    // 1 literal and a match of 15 + 4 + 4 = 23 make 24 'a'; token 0x10 then adds 'z' and ends the
    // block without a match, 25 bytes in all.
    Bytes out(25);
    ASSERT_TRUE(lz4_block_decode(run, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string(24, 'a') + "z");
    // Each output size leaves the named fault as the only reason to fail: 0x14 means 1 literal and
    // a match of 8, hence 9.
    const struct {
        const char* what;
        Bytes block;
        std::size_t out;
    } bad[] = {
        {"output left short", run, 26},
        {"output overrun", run, 24},
        {"offset zero", {0x14, 'a', 0x00, 0x00}, 9},
        {"offset before the start", {0x14, 'a', 0x02, 0x00}, 9},
        {"literals past the end", {0x50, 'a', 'b'}, 5},
        {"length goes on past the end", {0xF0, 0xFF}, 300},
        {"offset cut off", {0x14, 'a', 0x01}, 9},
    };
    for (const auto& c : bad) {
        Bytes o(c.out);
        EXPECT_FALSE(lz4_block_decode(c.block, o)) << c.what;
    }
}

TEST_F(PageFile, EveryDamagedByteOfABlockIsSurvived) {
    // A flipped byte may still decode (a literal changed) but must never reach outside the page.
    const std::vector<std::uint8_t> px = sample_rgba(24, 24);
    const std::string file = (dir / "p.page").string();
    ASSERT_TRUE(bake::write_page(file, px, 24, 24));
    const std::string bytes = baked::read_bytes(file);
    // The output is exactly one page, 24 * 24 * 4 = 2304 bytes, so a write past it leaves the
    // buffer.
    std::vector<std::uint8_t> block(bytes.begin() + page_file::kHeaderBytes, bytes.end()), out(px.size());
    for (std::size_t i = 0; i < block.size(); ++i) {
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            block[i] ^= flip;
            // The result is ignored because either answer is acceptable; the second XOR restores
            // the byte for the next round.
            lz4_block_decode(block, out);
            block[i] ^= flip;
        }
        // Any shorter prefix, the empty one included, must fail, as it cannot fill the page.
        EXPECT_FALSE(lz4_block_decode({block.data(), i}, out)) << "cut at " << i;
    }
}

}  // namespace
