// EffectRig: a game held in frenzy mode (SpectacleRig) with helpers to own memes, roll the
// triggers and read the multiplier list. Shared by the trigger and effect tests.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "audio/oSound.h"
#include "economy/catalogue.h"
#include "effects/hooks.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oUpdates.h"
#include "frenzy/spectacle_rig.h"

struct Entry {
    std::string text;
    double m, dist;
    bool operator==(const Entry&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Entry& e) {
        return o << '"' << e.text << "\" x" << e.m << " for " << e.dist;
    }
};

struct EffectRig : SpectacleRig {
    using SpectacleRig::SpectacleRig;
    // So many copies of meme i that its roll always comes up (formula x t x madness > 100).
    static constexpr std::int64_t kCertain = 1'000'000'000'000;

    void own_only(int meme, std::int64_t n = kCertain) {
        g().meme.fill(0);
        g().meme[static_cast<std::size_t>(meme)] = n;
    }
    std::vector<Entry> list() {
        std::vector<Entry> out;
        for (const oMultiplier* m : scene().one<oUpdates>().mult) out.push_back({m->text, m->m, m->dist});
        return out;
    }
    const PlayedEffects& haptics() { return g().pf.services.haptics.played(); }
    FakeAudio& audio() { return rig.hp.audio; }
    oSound& director() { return scene().one<oSound>(); }
    // Any instance of the named sound is playing.
    bool playing(const char* sound) { return audio().is_playing(g().assets.sound(sound)); }
    // Frenzy frames until `done()` holds, at most `limit`; the number of frames run.
    template <class F>
    int frenzy_until(F&& done, int limit) {
        int n = 0;
        for (; !done() && n < limit; ++n) frenzy_frame();
        return n;
    }
};
