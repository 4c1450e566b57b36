// Writing the atlas pages and the manifest, and the closing inventory report (see bake_steps.h).
#include <lz4hc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "bake_steps.h"
#include "inventory.h"
#include "platform/assets/page_file.h"
#include "pool.h"

namespace bake {
namespace {
// Turns a finished Baked into files and compares it with the inventory. For each atlas page, the
// cels are copied into a clear buffer, edges are extruded where the sprite asks for it, and the
// whole page is premultiplied, compressed and written. Pages are built in parallel, each in its
// own buffer, and share only read access to the Baked. The manifest is written separately, and the
// report at the end prints warnings without failing the bake.
void blit(std::vector<std::uint8_t>& page, int page_w, const Cel& c) {
    for (int y = 0; y < c.img.h; ++y)
        std::memcpy(page.data() + (static_cast<std::size_t>(c.y + y) * page_w + c.x) * 4,
                    c.img.rgba.data() + static_cast<std::size_t>(y) * c.img.w * 4,
                    static_cast<std::size_t>(c.img.w) * 4);
}

// Copies the cel's edge texels into the clear texels round it, so that filtering at the edge of a
// tile drawn beside the next one reads the tile itself, not a dark seam.
void extrude(std::vector<std::uint8_t>& page, int page_w, int page_h, const Cel& c) {
    auto at = [&](int x, int y) { return page.data() + (static_cast<std::size_t>(y) * page_w + x) * 4; };
    // x1 and y1 are the last texels inside the cel: at x 10 with width 4, x1 is 13, so columns 9
    // and 14 receive the copies.
    const int x0 = c.x, y0 = c.y, x1 = c.x + c.img.w - 1, y1 = c.y + c.img.h - 1;
    for (int y = y0; y <= y1; ++y) {
        if (x0 > 0) std::memcpy(at(x0 - 1, y), at(x0, y), 4);
        if (x1 + 1 < page_w) std::memcpy(at(x1 + 1, y), at(x1, y), 4);
    }
    // Runs after the side columns and one texel wider on both sides, so the corners are filled
    // from the columns just written. The clamps keep it on the page when the cel touches an edge.
    for (int x = std::max(0, x0 - 1); x <= std::min(page_w - 1, x1 + 1); ++x) {
        if (y0 > 0) std::memcpy(at(x, y0 - 1), at(x, y0), 4);
        if (y1 + 1 < page_h) std::memcpy(at(x, y1 + 1), at(x, y1), 4);
    }
}

// NOTE: premultiplied here, with the rounding the game's blending assumes, so that loading a page
// is a decode and an upload with no pass over its pixels.
void premultiply(std::vector<std::uint8_t>& page) {
    for (std::size_t i = 0; i < page.size(); i += 4) {
        const unsigned a = page[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
        // division gives 100. The largest case, 255 at 255, still gives 255.
        for (std::size_t c = 0; c < 3; ++c) page[i + c] = static_cast<std::uint8_t>((page[i + c] * a + 127) / 255);
    }
}

void put_le32(std::uint8_t* p, std::uint32_t v) {
    // Lowest byte first whatever the host's byte order: 0x0102 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

bool write_page(const std::string& file, const std::vector<std::uint8_t>& rgba, int w, int h) {
    const int raw = static_cast<int>(rgba.size());
    // Sized for LZ4's worst case, so incompressible art still fits; only the header and the bytes
    // really used are written to the file.
    std::vector<std::uint8_t> out(page_file::kHeaderBytes + static_cast<std::size_t>(LZ4_compressBound(raw)));
    const int block = LZ4_compress_HC(reinterpret_cast<const char*>(rgba.data()),
                                      reinterpret_cast<char*>(out.data() + page_file::kHeaderBytes), raw,
                                      LZ4_compressBound(raw), LZ4HC_CLEVEL_DEFAULT);
    if (block <= 0) return false;
    // The header holds the magic at byte 0, the width at 4, the height at 8 and the compressed
    // size at 12. The unpacked size is not stored, since it follows from width x height x 4.
    std::memcpy(out.data(), page_file::kMagic, 4);
    put_le32(out.data() + 4, static_cast<std::uint32_t>(w));
    put_le32(out.data() + 8, static_cast<std::uint32_t>(h));
    put_le32(out.data() + 12, static_cast<std::uint32_t>(block));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(page_file::kHeaderBytes + block));
    return static_cast<bool>(f);
}

void write_atlas(const Baked& b, const std::string& out) {
    namespace fs = std::filesystem;
    // Clears the pages of an earlier bake first: if that one made six and this one makes four,
    // atlas4 and atlas5 would otherwise stay behind. The directory must already exist, or the
    // iterator throws.
    for (const auto& e : fs::directory_iterator(out)) {
        const std::string n = e.path().filename().string();
        const auto ext = e.path().extension();
        if (n.rfind("atlas", 0) == 0 && (ext == ".png" || ext == ".page")) fs::remove(e.path());
    }
    // One slot per page lets the workers report failures without a lock. The throw waits until all
    // pages are done and takes the lowest failing page, so the message does not depend on timing.
    std::vector<std::string> errors(b.pages.size());
    parallel_for(b.pages.size(), [&](std::size_t p) {
        const PageSize size = b.pages[p];
        std::vector<std::uint8_t> page(static_cast<std::size_t>(size.w) * size.h * 4, 0);
        for (const BakedSprite& s : b.sprites)
            for (const Cel& c : s.cels)
                if (c.page == static_cast<int>(p)) {
                    // extrude reads the cel's texels back from the page, so the blit has to come
                    // first.
                    blit(page, size.w, c);
                    if (s.spec->extrude) extrude(page, size.w, size.h, c);
                }
        for (const BakedFont& f : b.fonts)
            for (const GlyphCel& g : f.cels.glyphs)
                if (g.cel.page == static_cast<int>(p)) blit(page, size.w, g.cel);
        // Last and once per page, so extruded texels are scaled along with the rest and none is
        // scaled twice.
        premultiply(page);
        const std::string file = out + "/atlas" + std::to_string(p) + ".page";
        if (!write_page(file, page, size.w, size.h)) errors[p] = "cannot write " + file;
    });
    for (const std::string& e : errors)
        if (!e.empty()) throw std::runtime_error(e);
}

void write_manifest(const Baked& b, const std::string& out) {
    // Written beside the target and then renamed over it, so a failed write leaves the previous
    // manifest.json in place. The inner block closes the stream before the rename.
    const std::string file = out + "/manifest.json", tmp = file + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << manifest_text(b);
        if (!f) throw std::runtime_error("cannot write " + tmp);
    }
    std::filesystem::rename(tmp, file);
}

namespace {
void warn_list(const char* what, const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string line;
    for (const std::string& n : names) line += (line.empty() ? "" : ", ") + n;
    std::printf("bake: warning: %zu %s: %s\n", names.size(), what, line.c_str());
}

std::vector<std::string> sprite_gaps(const Baked& b) {
    std::map<std::string, int> have;
    for (const BakedSprite& s : b.sprites) have[s.spec->name] = static_cast<int>(s.cels.size());
    std::vector<std::string> gaps;
    for (const auto& need : inventory::kSprites) {
        const auto it = have.find(std::string(need.name));
        // Too few frames is a gap, as in "sGuns (20 of 45 frames)"; extra frames pass.
        if (it == have.end())
            gaps.emplace_back(need.name);
        else if (it->second < need.frames)
            gaps.push_back(std::string(need.name) + " (" + std::to_string(it->second) + " of " +
                           std::to_string(need.frames) + " frames)");
    }
    return gaps;
}

std::vector<std::string> sound_gaps(const Baked& b) {
    std::map<std::string, const BakedSound*> have;
    for (const BakedSound& s : b.sounds) have[s.name] = &s;
    // Fills aliases the way manifest_text does, so the report judges the same keys that the
    // manifest lists.
    for (const auto& a : inventory::kSoundAliases) {
        const std::string n(a.name), k(a.number);
        if (have.contains(n) && !have.contains(k)) have[k] = have[n];
        if (have.contains(k) && !have.contains(n)) have[n] = have[k];
    }
    std::vector<std::string> gaps;
    for (const auto& need : inventory::kSounds)
        if (!have.contains(std::string(need))) gaps.emplace_back(need);
    auto loop_gap = [&](std::string_view n) {
        const auto it = have.find(std::string(n));
        // An absent track is skipped here because kSounds holds these numbers too, so it is
        // already in the list.
        if (it == have.end()) return;
        const double len = double(it->second->samples) / it->second->rate;
        // The 20-60 s in the message is plain text and has to follow the two constants by hand.
        if (!it->second->loop || len < inventory::kLoopMinSeconds || len > inventory::kLoopMaxSeconds)
            gaps.push_back("track " + it->first + " (must loop, 20-60 s)");
    };
    for (const auto& pair : inventory::kFrenzyPairs) {
        const auto a = have.find(std::string(pair[0])), d = have.find(std::string(pair[1]));
        // Compares sample counts, not seconds, so even a difference of one sample is reported.
        if (a != have.end() && d != have.end() && a->second->samples != d->second->samples)
            gaps.push_back("pair " + a->first + "/" + d->first + " (lengths differ)");
        loop_gap(pair[0]), loop_gap(pair[1]);
    }
    for (std::string_view n : inventory::kCalmTracks) loop_gap(n);
    return gaps;
}

std::vector<std::string> font_gaps(const Baked& b) {
    std::vector<std::string> gaps;
    for (const auto& need : inventory::kFonts) {
        bool ok = false;
        // The character set must match exactly, order included; a font with one character more is
        // also reported.
        for (const BakedFont& f : b.fonts) ok = ok || (f.spec->name == need.name && f.spec->chars == need.chars);
        if (!ok) gaps.emplace_back(need.name);
    }
    for (const auto& need : inventory::kPaths) {
        bool ok = false;
        for (const PathSpec* p : b.paths) ok = ok || p->name == need;
        if (!ok) gaps.emplace_back(need);
    }
    return gaps;
}
}  // namespace

void report_gaps(const Baked& b) {
    warn_list("sprites missing or short", sprite_gaps(b));
    warn_list("sounds missing or wrong", sound_gaps(b));
    warn_list("fonts or paths missing", font_gaps(b));
    std::size_t frames = 0;
    for (const BakedSprite& s : b.sprites) frames += s.cels.size();
    std::printf("bake: %zu sprites (%zu frames), %zu fonts, %zu sounds, %zu paths on %zu atlas pages\n",
                b.sprites.size(), frames, b.fonts.size(), b.sounds.size(), b.paths.size(), b.pages.size());
}

}  // namespace bake
