// Reading atlas pages: the baker's LZ4 pages (decoded by the small block decoder below, the same
// code on every platform) and straight-alpha PNGs (stb_image, premultiplied here).
#include "platform/assets/page_file.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PageHeader {
    int w = 0, h = 0;
    std::size_t block = 0;
};

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool fail(std::string* error, const std::string& file, const char* why) {
    if (error) *error = file + ": " + why;
    return false;
}

// Opens `file`; is_page tells a baker page (its header read into `h`) from anything else.
std::FILE* open_page(const std::string& file, bool& is_page, PageHeader& h, std::string* error) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return fail(error, file, "missing or unreadable"), nullptr;
    std::uint8_t head[page_file::kHeaderBytes];
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    is_page = got >= 4 && std::memcmp(head, page_file::kMagic, 4) == 0;
    if (!is_page) return f;
    if (got < sizeof head) return std::fclose(f), fail(error, file, "truncated header"), nullptr;
    const std::uint32_t w = le32(head + 4), hh = le32(head + 8);
    h.block = le32(head + 12);
    if (w < 1 || hh < 1 || w > page_file::kMaxSide || hh > page_file::kMaxSide)
        return std::fclose(f), fail(error, file, "page size out of range"), nullptr;
    h.w = static_cast<int>(w), h.h = static_cast<int>(hh);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    if (size < 0 || static_cast<std::size_t>(size) != page_file::kHeaderBytes + h.block)
        return std::fclose(f), fail(error, file, "truncated or padded (its length is not what its header gives)"),
               nullptr;
    return f;
}

// The size another image format gives, held to the same bounds as a page's: an empty image, or a
// tiny file whose header claims gigabytes, is refused before anything is allocated for it.
bool image_size(const std::string& file, int& w, int& h, std::string* error) {
    int comp = 0;
    if (!stbi_info(file.c_str(), &w, &h, &comp))
        return fail(error, file, stbi_failure_reason() ? stbi_failure_reason() : "not an image");
    if (w < 1 || h < 1 || w > page_file::kMaxSide || h > page_file::kMaxSide)
        return fail(error, file, "image size out of range");
    return true;
}

bool load_png(const std::string& file, PageImage& out, std::string* error) {
    int n = 0, w = 0, h = 0;
    if (!image_size(file, w, h, error)) return false;
    stbi_uc* px = stbi_load(file.c_str(), &out.w, &out.h, &n, 4);
    if (!px) return fail(error, file, stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
    if (out.w != w || out.h != h) {  // changed since it was looked at
        stbi_image_free(px);
        out.w = out.h = 0;
        return fail(error, file, "image size out of range");
    }
    const std::size_t bytes = static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h) * 4;
    out.rgba.reset(new std::uint8_t[bytes]);  // NOTE: left unset, as every byte is written below
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned a = px[i + 3];
        for (std::size_t c = 0; c < 3; ++c) out.rgba[i + c] = static_cast<std::uint8_t>((px[i + c] * a + 127) / 255);
        out.rgba[i + 3] = static_cast<std::uint8_t>(a);
    }
    stbi_image_free(px);
    return true;
}

}  // namespace

bool lz4_block_decode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
    const std::uint8_t *ip = in.data(), *const iend = ip + in.size();
    std::uint8_t *op = out.data(), *const oend = op + out.size();
    // A length nibble of 15 goes on in the bytes that follow, each adding up to 255.
    auto length = [&](std::size_t nibble, std::size_t& len) {
        len = nibble;
        if (nibble != 15) return true;
        for (std::uint8_t b = 255; b == 255; len += b) {
            if (ip == iend) return false;
            b = *ip++;
        }
        return true;
    };
    while (ip < iend) {
        const unsigned token = *ip++;
        std::size_t lit = 0, len = 0;
        if (!length(token >> 4, lit) || lit > std::size_t(iend - ip) || lit > std::size_t(oend - op)) return false;
        if (lit > 0) std::memcpy(op, ip, lit);  // NOTE: an empty page's span may hold no pointer at all
        ip += lit, op += lit;
        if (ip == iend) break;  // the last sequence is literals only
        if (iend - ip < 2) return false;
        const std::size_t offset = std::size_t(ip[0]) | std::size_t(ip[1]) << 8;
        ip += 2;
        if (offset == 0 || offset > std::size_t(op - out.data()) || !length(token & 15, len)) return false;
        len += 4;
        if (len > std::size_t(oend - op)) return false;
        // NOTE: a match may overlap what it writes (a run); copying from its start in growing
        // steps keeps every memcpy disjoint, since the run repeats with the offset's period.
        const std::uint8_t* from = op - offset;
        while (len > 0) {
            const std::size_t step = std::min(std::size_t(op - from), len);
            std::memcpy(op, from, step);
            op += step, len -= step;
        }
    }
    return op == oend;
}

bool read_page_size(const std::string& file, int& w, int& h, std::string* error) {
    bool is_page = false;
    PageHeader head;
    std::FILE* f = open_page(file, is_page, head, error);
    if (!f) return false;
    std::fclose(f);
    if (is_page) return w = head.w, h = head.h, true;
    return image_size(file, w, h, error);
}

bool load_page(const std::string& file, PageImage& out, std::string* error) {
    bool is_page = false;
    PageHeader head;
    std::FILE* f = open_page(file, is_page, head, error);
    if (!f) return false;
    if (!is_page) return std::fclose(f), load_png(file, out, error);
    std::vector<std::uint8_t> block(head.block);
    std::fseek(f, static_cast<long>(page_file::kHeaderBytes), SEEK_SET);
    const bool read = std::fread(block.data(), 1, block.size(), f) == block.size();
    std::fclose(f);
    if (!read) return fail(error, file, "cannot be read");
    const std::size_t bytes = static_cast<std::size_t>(head.w) * static_cast<std::size_t>(head.h) * 4;
    std::unique_ptr<std::uint8_t[]> px(new std::uint8_t[bytes]);  // unset: the decode fills it whole
    if (!lz4_block_decode(block, {px.get(), bytes})) return fail(error, file, "its pixels do not decode");
    out.w = head.w, out.h = head.h, out.rgba = std::move(px);
    return true;
}
