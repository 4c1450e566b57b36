// Contact sheet drawing (see gallery.h).
#include "gallery.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "paint.h"

namespace bake {
namespace {

// Draws all baked sprites onto one PNG sheet, sorted by name, for checking the art by eye.
// write_gallery lays out the grid, draw_row labels a sprite and picks up to eight of its frames,
// and draw_thumb fits each frame over a checkerboard. The cels are only read, so the sheet does
// not alter the bake.
constexpr int kThumb = 96, kGap = 6, kLabel = 230, kPerRow = 8, kColumns = 2;
// With these sizes a row is 108 high and a column 1052 wide.
constexpr int kRowH = kThumb + 2 * kGap, kColW = kLabel + kPerRow * (kThumb + kGap) + kGap;

// A premultiplied Cairo copy of a cel, for drawing.
cairo_surface_t* cel_surface(const Cel& c) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.img.w, c.img.h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < c.img.h; ++y) {
        // Rows are found by Cairo's stride, which may be wider than the pixels need.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < c.img.w; ++x) {
            const std::uint8_t* p = c.img.rgba.data() + (static_cast<std::size_t>(y) * c.img.w + x) * 4;
            const unsigned a = p[3];
            // Cairo wants premultiplied colour. Adding 127 rounds to nearest: 200 at alpha 128
            // gives 100.
            auto pm = [a](unsigned v) { return (v * a + 127) / 255; };
            row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    // Cairo must be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

void draw_checker(cairo_t* cr, double x, double y) {
    for (int j = 0; j < kThumb / 12; ++j)
        for (int i = 0; i < kThumb / 12; ++i) {
            paint::rgb(cr, (i + j) % 2 ? 0x9A9A9A : 0x6E6E6E);
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            cairo_fill(cr);
        }
}

void draw_thumb(cairo_t* cr, const BakedSprite& s, int frame, double x, double y) {
    draw_checker(cr, x, y);
    const Cel& c = s.cels[static_cast<std::size_t>(frame)];
    // The full frame in texels, the unit of the cel's pixels, not the trimmed size.
    const double fw = s.spec->w * s.spec->texel, fh = s.spec->h * s.spec->texel;
    // The longer side fills the thumbnail: 48 x 48 is doubled, 192 x 96 halved. The floor of 1
    // prevents a division by zero.
    const double k = std::min(kThumb / std::max(1.0, fw), kThumb / std::max(1.0, fh));
    cairo_surface_t* img = cel_surface(c);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kThumb, kThumb);
    cairo_clip(cr);
    cairo_translate(cr, x + (kThumb - fw * k) / 2, y + (kThumb - fh * k) / 2);
    cairo_scale(cr, k, k);
    // The cel's offset puts the trimmed image back at its place in the frame, so frames line up
    // with each other.
    cairo_set_source_surface(cr, img, c.tx, c.ty);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

void draw_row(cairo_t* cr, const BakedSprite& s, double x, double y) {
    const int n = static_cast<int>(s.cels.size());
    // Full size up to 17 characters, then shrinking: 34 characters get size 10.
    const double size = std::min(20.0, 20.0 * 17 / std::max<std::size_t>(1, s.spec->name.size()));  // long names fit
    paint::text(cr, s.spec->name, "DejaVu Sans", size, x + kLabel / 2.0, y + kRowH / 2.0 - 12, 0xFFFFFF, 0);
    paint::text(cr,
                std::to_string(n) + (n == 1 ? " frame, " : " frames, ") + std::to_string(s.spec->w) + "x" +
                    std::to_string(s.spec->h),
                "DejaVu Sans", 16, x + kLabel / 2.0, y + kRowH / 2.0 + 14, 0xC8C8C8, 0, paint::kInk, false);
    const int shown = std::min(n, kPerRow);
    for (int i = 0; i < shown; ++i) {
        // Spreads the picks from first to last frame: 20 frames show 0, 2, 5, 8, 10, 13, 16 and
        // 19. A single frame is handled apart, as the divisor would be 0.
        const int frame = shown == 1 ? 0 : i * (n - 1) / (shown - 1);
        draw_thumb(cr, s, frame, x + kLabel + i * (kThumb + kGap), y + kGap);
    }
}

}  // namespace

void write_gallery(const Baked& b, const std::string& file) {
    // Rounds up, so 5 sprites need 3 rows.
    const int rows = (static_cast<int>(b.sprites.size()) + kColumns - 1) / kColumns;
    const int w = kColumns * kColW, h = std::max(1, rows) * kRowH;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    paint::rgb(cr, 0x202028);
    cairo_paint(cr);
    // Sorts pointers, leaving the baked order untouched.
    std::vector<const BakedSprite*> sorted;
    for (const BakedSprite& s : b.sprites) sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto x, auto y) { return x->spec->name < y->spec->name; });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Fills downwards first: with 3 rows, index 3 starts the second column.
        const int col = static_cast<int>(i) / std::max(1, rows), row = static_cast<int>(i) % std::max(1, rows);
        draw_row(cr, *sorted[i], col * kColW, row * kRowH);
    }
    cairo_destroy(cr);
    const Image img = from_surface(sheet);
    cairo_surface_destroy(sheet);
    if (!stbi_write_png(file.c_str(), img.w, img.h, 4, img.rgba.data(), img.w * 4))
        throw std::runtime_error("cannot write " + file);
}

}  // namespace bake
