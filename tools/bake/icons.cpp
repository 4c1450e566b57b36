// The browser build's app icons (bake --icon SIZE:FILE): the flat eye in its triangle, the game's
// emblem, centred on the game's green.
#include "icons.h"

#include <cmath>
#include <stdexcept>

#include "paint.h"

namespace bake {

void write_icon(const Catalogue& c, int size, const std::string& file) {
    if (size < 16 || size > 4096) throw std::runtime_error("an icon is 16 to 4096 pixels a side");
    const SpriteSpec* art = nullptr;
    for (const SpriteSpec& s : c.sprites)
        if (s.name == kIconSprite) art = &s;
    if (!art) throw std::runtime_error(std::string("the icon's art ") + kIconSprite + " is not in the catalogue");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    paint::radial(cr, size / 2.0, size / 2.0, size * 0.75, kIconLight, 1, kIconColour, 1);
    cairo_paint(cr);
    // NOTE: within the middle 80%, which every launcher's mask leaves whole.
    const double scale = 0.8 * size / std::max(art->w, art->h);
    cairo_translate(cr, (size - art->w * scale) / 2, (size - art->h * scale) / 2);
    cairo_scale(cr, scale, scale);
    art->draw(cr, 0, art->w, art->h);
    cairo_destroy(cr);
    const cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file + ": " + cairo_status_to_string(st));
}

}  // namespace bake
