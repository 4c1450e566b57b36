// Checking, rendering, synthesis and packing of the catalogue (see bake_steps.h).
#include "bake_steps.h"

#include <sched.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <stdexcept>
#include <thread>

#include "economy/skin_art.h"
#include "inventory.h"
#include "ogg.h"
#include "pack.h"
#include "pool.h"

namespace bake {

// Checks and narrows the catalogue, then turns it into baked cels and sound files with places on
// the atlas pages. render_all clears old output, sizes the result, renders fonts and runs the
// sound preparations one by one, then lets run_jobs fill the slots in parallel; pack_all comes
// last because it needs the final cel sizes. The result points back at the sprite, font and path
// specs, so the catalogue must outlive it and stay unchanged. Failures leave as exceptions that
// name the item.
int worker_count() {
    // Zero, negative or non-numeric values fall through to the detected core count, since atoi
    // gives 0 for text.
    if (const char* j = std::getenv("FIZZARO_BAKE_JOBS"); j && std::atoi(j) > 0) return std::atoi(j);
    cpu_set_t set;  // the cores this process may use, which a container or taskset may limit
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {
template <class T>
void refuse_duplicates(const std::vector<T>& items, const char* kind) {
    std::set<std::string> seen;
    for (const T& it : items)
        if (!seen.insert(it.name).second) throw std::runtime_error(std::string("duplicate ") + kind + " " + it.name);
}

void check_sprite(const SpriteSpec& s) {
    auto bad = [&](const std::string& why) { throw std::runtime_error("sprite " + s.name + ": " + why); };
    // Thrown directly, because the bad() message would have no name to show.
    if (s.name.empty()) throw std::runtime_error("a sprite has no name");
    if (s.frames < 1) bad("no frames");
    if (s.w < 1 || s.h < 1) bad("empty frame size");
    // Written as a negated test so that NaN is refused too.
    if (!(s.texel > 0)) bad("texel must be above 0");
    if (!s.draw) bad("no drawing function");
    // Measures the whole canvas before trimming, with padding on both sides, so a frame that
    // passes fits a page even if nothing is trimmed.
    if (canvas_w(s) + 2 * kPad > kPageSize || canvas_h(s) + 2 * kPad > kPageSize)
        bad("frame larger than an atlas page");
}
}  // namespace

void check_catalogue(const Catalogue& c) {
    refuse_duplicates(c.sprites, "sprite");
    refuse_duplicates(c.sounds, "sound");
    refuse_duplicates(c.fonts, "font");
    refuse_duplicates(c.paths, "path");
    for (const SpriteSpec& s : c.sprites) check_sprite(s);
    for (const SoundSpec& s : c.sounds)
        if (s.name.empty() || !s.make) throw std::runtime_error("sound " + s.name + ": no name or no synth");
    for (const FontSpec& f : c.fonts)
        if (f.chars.empty() || !(f.size > 0)) throw std::runtime_error("font " + f.name + ": no characters or size");
    for (const PathSpec& p : c.paths)
        if (p.points.empty()) throw std::runtime_error("path " + p.name + ": no points");
}

// A name is looked up in all four kinds, so one shared by a sprite and a sound keeps both. The
// catalogue is already filtered when an unknown name throws.
void keep_only(Catalogue& c, const std::set<std::string>& names) {
    std::set<std::string> found;
    auto filter = [&](auto& v) {
        std::erase_if(v, [&](const auto& it) { return !names.contains(it.name); });
        for (const auto& it : v) found.insert(it.name);
    };
    filter(c.sprites);
    filter(c.sounds);
    filter(c.fonts);
    filter(c.paths);
    for (const std::string& n : names)
        if (!found.contains(n)) throw std::runtime_error("--only " + n + ": no such sprite, sound, font or path");
}

namespace {
// One unit of parallel work: a sprite frame or a whole sound.
struct Job {
    // Exactly one of sprite and sound is set; the other stays -1. run_jobs tests sound first.
    int sprite = -1, frame = 0, sound = -1;
    double cost = 0;
};

std::vector<Job> make_jobs(const Catalogue& c) {
    std::vector<Job> jobs;
    // NOTE: sounds go first: a long loop is the slowest single job, so it must not start last.
    for (int i = 0; i < static_cast<int>(c.sounds.size()); ++i) jobs.push_back({-1, 0, i, 1e12});
    // A frame costs its canvas area, so 1000 x 1000 counts as 1e6, far below the 1e12 given to
    // sounds.
    for (int i = 0; i < static_cast<int>(c.sprites.size()); ++i)
        for (int f = 0; f < c.sprites[i].frames; ++f)
            jobs.push_back({i, f, -1, double(canvas_w(c.sprites[i])) * canvas_h(c.sprites[i])});
    // Stable, so equal costs keep catalogue order. The job order must be repeatable because it
    // decides which error run_jobs reports.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    return jobs;
}

BakedSound bake_sound(const SoundSpec& s, const std::string& out) {
    const Pcm pcm = s.make();
    // Must come before the division by channels below.
    if (const std::string why = check_pcm(pcm); !why.empty()) throw std::runtime_error(why);
    const std::vector<std::uint8_t> ogg = encode_ogg(pcm, stream_serial(s.name));
    // The length counts samples per channel: 88200 stereo floats give 44100, one second at 44100
    // Hz.
    BakedSound b{s.name, "sounds/" + s.name + ".ogg",
                 static_cast<long>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels)), pcm.rate, s.loop};
    std::ofstream f(out + "/" + b.file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!f) throw std::runtime_error("cannot write " + out + "/" + b.file);
    return b;
}

void run_jobs(const Catalogue& c, const std::string& out, Baked& b) {
    const std::vector<Job> jobs = make_jobs(c);
    // One slot per job, so workers record failures without a lock. The result slots work the same
    // way, which is why render_all sizes them beforehand.
    std::vector<std::string> errors(jobs.size());
    parallel_for(jobs.size(), [&](std::size_t i) {
        const Job& j = jobs[i];
        // Caught here so that one failing job does not stop the others, and its message can be
        // chosen by job order later.
        try {
            if (j.sound >= 0) {
                b.sounds[static_cast<std::size_t>(j.sound)] =
                    bake_sound(c.sounds[static_cast<std::size_t>(j.sound)], out);
            } else {
                const SpriteSpec& s = c.sprites[static_cast<std::size_t>(j.sprite)];
                b.sprites[static_cast<std::size_t>(j.sprite)].cels[static_cast<std::size_t>(j.frame)] =
                    make_cel(render_frame(s, j.frame), s.trim);
            }
        } catch (const std::exception& e) {
            errors[i] = (j.sound >= 0 ? "sound " + c.sounds[static_cast<std::size_t>(j.sound)].name
                                      : "sprite " + c.sprites[static_cast<std::size_t>(j.sprite)].name + " frame " +
                                            std::to_string(j.frame)) +
                        ": " + e.what();
        }
    });
    // The first failure in job order, so a broken bake always names the same culprit.
    for (const std::string& e : errors)
        if (!e.empty()) throw std::runtime_error(e);
}

// The packing tier of frame `i` of `name`: the first list of the inventory's early art that holds it.
// A frame several skins draw at rest goes with the others those same skins share, on a small page of
// their own, so no skin holds another skin's page for it; `shared` lists those sets of skins (bits) in
// the order first met, a tier each (past the last tier, the first skin's page takes it).
int tier_of(std::string_view name, std::size_t i, std::vector<unsigned>& shared) {
    // A negative count means every frame from first onwards; first 2 with count 3 holds frames 2,
    // 3 and 4.
    const auto holds = [&](std::span<const inventory::ArtFrames> list) {
        return std::ranges::any_of(list, [&](const inventory::ArtFrames& e) {
            const auto first = static_cast<std::size_t>(e.first);
            return e.name == name && i >= first && (e.count < 0 || i < first + static_cast<std::size_t>(e.count));
        });
    };
    // The order of the tests is the priority: a frame in several lists takes the first match.
    if (holds(inventory::kFirstFrameArt)) return kFirstFrameTier;
    if (holds(inventory::kFirstScreensArt)) return kFirstScreensTier;
    if (holds(inventory::kSharedEarlyArt)) return kSharedEarlyTier;
    if (holds(inventory::kGameArt)) return kGameTier;
    static_assert(kSkinTiers == kSkins);
    // One bit per skin: a frame at rest in skins 0 and 2 gives binary 101.
    unsigned skins = 0;
    for (int s = 0; s < kSkins; ++s)
        if (holds(kSkinRestArt[static_cast<std::size_t>(s)])) skins |= 1u << s;
    if (std::popcount(skins) > 1) {
        auto at = std::ranges::find(shared, skins);
        // Inserting at the end appends, and the returned iterator replaces one the insertion may
        // have invalidated. When the list is full, at stays at the end and the frame falls through
        // to the single-skin case.
        if (at == shared.end() && shared.size() < kSharedSkinTiers) at = shared.insert(at, skins);
        if (at != shared.end()) return kFirstSharedSkinTier + static_cast<int>(at - shared.begin());
    }
    // The lowest set bit picks the skin, so 101 goes to skin 0 and 100 to skin 2.
    if (skins) return kFirstSkinTier + std::countr_zero(skins);
    if (holds(inventory::kPagesArt)) return kPagesTier;
    return kLateTier;
}

// groups and cels are filled in step: the same index means the same group, and rectangles keep the
// order of their cels. The cel pointers reach into b.sprites and b.fonts, so neither may grow
// before the positions are copied back.
void pack_all(Baked& b) {
    std::vector<PackGroup> groups;
    std::vector<std::vector<Cel*>> cels;  // where each group's rectangles go back to
    auto add = [&](const std::string& name, bool splittable, int tier, std::vector<Cel*> of) {
        // Most sprites would otherwise add empty groups for the tiers they do not use.
        if (of.empty()) return;
        PackGroup g{name, splittable, {}, tier};
        for (const Cel* c : of) g.rects.push_back({c->img.w, c->img.h});
        groups.push_back(std::move(g));
        cels.push_back(std::move(of));
    };
    // One list for the whole bake, so the same set of skins gets the same tier in whichever sprite
    // it appears.
    std::vector<unsigned> shared;
    for (BakedSprite& s : b.sprites) {
        // A sprite's frames are sorted into tiers one by one, so its early frames can be packed
        // apart from its late ones.
        std::vector<Cel*> tiers[kLateTier + 1];
        for (std::size_t i = 0; i < s.cels.size(); ++i) tiers[tier_of(s.spec->name, i, shared)].push_back(&s.cels[i]);
        for (int t = 0; t <= kLateTier; ++t) add(s.spec->name, true, t, std::move(tiers[t]));
    }
    for (BakedFont& f : b.fonts) {
        std::vector<Cel*> glyphs;
        for (GlyphCel& g : f.cels.glyphs) glyphs.push_back(&g.cel);
        // A font is classed by its name and frame 0 alone, and its glyphs stay together in one
        // group marked not splittable.
        const int tier = tier_of(f.spec->name, 0, shared);
        add(f.spec->name, false, tier == kLateTier ? kLateFontTier : tier, std::move(glyphs));
    }
    b.pages = pack(groups);
    b.intro_pages = b.early_pages = b.game_pages = 0;
    for (const PackGroup& g : groups)
        for (const PackRect& r : g.rects) {
            // Each count is the highest page used plus one, so a group on page 2 makes it at least
            // 3. The comparisons depend on the numeric order of the tier constants.
            if (g.tier < kSharedEarlyTier) b.intro_pages = std::max(b.intro_pages, r.page + 1);
            if (g.tier < kGameTier) b.early_pages = std::max(b.early_pages, r.page + 1);
            if (g.tier <= kGameTier) b.game_pages = std::max(b.game_pages, r.page + 1);
        }
    // Keeps the counts nested: intro is at most early, and early at most game.
    b.early_pages = std::max(b.early_pages, b.intro_pages);
    b.game_pages = std::max(b.game_pages, b.early_pages);
    // pack() left its results in the rectangles; this hands them to the cels.
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t i = 0; i < cels[g].size(); ++i) {
            const PackRect& r = groups[g].rects[i];
            cels[g][i]->page = r.page, cels[g][i]->x = r.x, cels[g][i]->y = r.y;
        }
}
}  // namespace

// Expects a checked catalogue: the frame count is cast to an unsigned size without a test here.
Baked render_all(const Catalogue& c, const std::string& out) {
    // NOTE: the old manifest goes first: should this bake fail, no manifest points at files it removed.
    std::filesystem::remove(out + "/manifest.json");
    std::filesystem::create_directories(out + "/sounds");
    // Clears sounds of earlier bakes, including names the catalogue no longer has; files with
    // other extensions stay.
    for (const auto& e : std::filesystem::directory_iterator(out + "/sounds"))
        if (e.path().extension() == ".ogg") std::filesystem::remove(e.path());
    Baked b;
    // Every frame gets its empty cel now, because the parallel jobs index these vectors and never
    // resize them.
    for (const SpriteSpec& s : c.sprites)
        b.sprites.push_back({&s, std::vector<Cel>(static_cast<std::size_t>(s.frames))});
    b.sounds.resize(c.sounds.size());
    for (const FontSpec& f : c.fonts) {
        try {
            b.fonts.push_back({&f, render_font(f)});
        } catch (const std::exception& e) {
            throw std::runtime_error("font " + f.name + ": " + e.what());
        }
    }
    for (const PathSpec& p : c.paths) b.paths.push_back(&p);
    // Runs in catalogue order on the calling thread, and is finished for all sounds before any is
    // synthesised.
    for (const SoundSpec& s : c.sounds) {
        try {
            if (s.prepare) s.prepare();
        } catch (const std::exception& e) {
            throw std::runtime_error("sound " + s.name + ": " + e.what());
        }
    }
    run_jobs(c, out, b);
    // Only after all jobs, since trimming decides the rectangle sizes.
    pack_all(b);
    return b;
}

}  // namespace bake
