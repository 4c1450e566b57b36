// bake --out DIR [--gallery FILE.png] [--only NAME...]: draws, synthesises and packs the whole
// catalogue into DIR (atlas pages, sounds/, manifest.json). Everything runs in parallel yet the output
// depends only on the catalogue: same sources, same bytes.
// bake --icon SIZE:FILE.png...: draws only the browser build's app icons, each SIZE pixels a side.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bake.h"
#include "bake_steps.h"
#include "font_files.h"
#include "icons.h"
#include "pool.h"

namespace {

// Splits a run in two ways. When icons are requested, the catalogue is collected and checked, the
// icons are drawn and the program ends without baking. Otherwise the checked catalogue, narrowed
// if names were given, is rendered into one Baked result, which then feeds the atlas pages, the
// manifest, the optional gallery and the gap report in that order. A std::exception on the way
// goes to stderr as one line and gives exit code 1.
struct Options {
    std::string out = "assets";
    std::string gallery;
    std::set<std::string> only;
    std::vector<std::pair<int, std::string>> icons;  // size, file
};

Options parse_args(int argc, char** argv) {
    Options o;
    // in_only makes bare words count as names until another option ends the list; saw_only stays
    // set, so that an empty list can be told from no --only at all after the loop.
    bool in_only = false, saw_only = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" || a == "--gallery") {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            (a == "--out" ? o.out : o.gallery) = argv[++i];
            in_only = false;
        } else if (a == "--icon") {
            const std::string v = i + 1 < argc ? argv[++i] : "";
            // The first colon splits the value: 192:icon.png gives 192 and icon.png, and later
            // colons stay in the file name. An --icon with nothing after it leaves v empty, finds
            // no colon and ends in the same error.
            const std::size_t colon = v.find(':');
            int size = 0;
            if (colon == std::string::npos || std::sscanf(v.c_str(), "%d:", &size) != 1 || colon + 1 == v.size())
                throw std::runtime_error("--icon needs SIZE:FILE.png");
            o.icons.emplace_back(size, v.substr(colon + 1));
            in_only = false;
        } else if (a == "--only") {
            in_only = saw_only = true;
        } else if (in_only && a.rfind("--", 0) != 0) {
            o.only.insert(a);
        } else {
            throw std::runtime_error(
                "unknown argument " + a +
                " (usage: bake --out DIR [--gallery FILE.png] [--only NAME...] | bake --icon SIZE:FILE.png...)");
        }
    }
    if (saw_only && o.only.empty()) throw std::runtime_error("--only needs at least one name");
    return o;
}

bake::Catalogue collect() {
    bake::Catalogue c;
    bake::add_character_art(c);
    bake::add_screen_art(c);
    bake::add_effect_art(c);
    bake::add_fonts_and_paths(c);
    bake::add_sounds(c);
    return c;
}

// Seconds since the last lap, for the closing time report.
struct Laps {
    // last copies start, so start has to stay declared before it.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now(), last = start;
    std::string text;
    void lap(const char* what) {
        const auto now = std::chrono::steady_clock::now();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%s %.1f s", text.empty() ? "" : ", ", what,
                      std::chrono::duration<double>(now - last).count());
        text += buf;
        last = now;
    }
    // Runs to the last lap, not to now, so the time spent in report_gaps is not counted.
    double total() const { return std::chrono::duration<double>(last - start).count(); }
};

}  // namespace

int main(int argc, char** argv) {
    Laps laps;
    try {
        const Options opt = parse_args(argc, argv);
        bake::Catalogue cat = collect();
        bake::check_catalogue(cat);
        // Returns before the font check and the bake, so --out, --only and --gallery have no
        // effect beside --icon.
        if (!opt.icons.empty()) {
            for (const auto& [size, file] : opt.icons) bake::write_icon(cat, size, file);
            return 0;
        }
        bake::fonts::check_installed();
        // Narrowed only after check_catalogue, so even a partial bake has its whole catalogue
        // checked.
        if (!opt.only.empty()) bake::keep_only(cat, opt.only);
        bake::Baked baked = bake::render_all(cat, opt.out);
        laps.lap("drawing, sound and packing");
        bake::write_atlas(baked, opt.out);
        bake::write_manifest(baked, opt.out);
        laps.lap("atlas pages");
        if (!opt.gallery.empty()) bake::write_gallery(baked, opt.gallery), laps.lap("gallery");
        // After --only, nearly the whole inventory would show up as gaps, so only a full bake is
        // held to it.
        if (opt.only.empty()) bake::report_gaps(baked);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake: error: %s\n", e.what());
        return 1;
    }
    std::printf("bake: done in %.1f s on %d workers (%s)\n", laps.total(), bake::worker_count(), laps.text.c_str());
    return 0;
}
