// The steps of a bake, in the order main() runs them. Each throws std::runtime_error with a one-line
// reason when the bake must stop.
#pragma once
#include <set>
#include <string>

#include "bake.h"
#include "gallery.h"
#include "manifest_out.h"

namespace bake {

// Refuses duplicate names (per kind), empty or oversized sprites, fonts without characters.
void check_catalogue(const Catalogue& c);
// Drops everything not named; refuses a name the catalogue does not have.
void keep_only(Catalogue& c, const std::set<std::string>& names);
// Removes the old manifest, renders every frame and glyph, synthesises and encodes every sound into
// out/sounds, packs the atlas.
Baked render_all(const Catalogue& c, const std::string& out);
// Writes out/atlas<N>.page (and removes pages left over from an earlier, bigger bake).
void write_atlas(const Baked& b, const std::string& out);
// One page file (src/platform/assets/page_file.h) of premultiplied `rgba`, w x h; false when it
// cannot be compressed or written.
bool write_page(const std::string& file, const std::vector<std::uint8_t>& rgba, int w, int h);
// Writes out/manifest.json, replacing the old one only once the new one is complete.
void write_manifest(const Baked& b, const std::string& out);
// Warns about every inventory entry the catalogue lacks or falls short of.
void report_gaps(const Baked& b);

}  // namespace bake
