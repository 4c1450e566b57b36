// The baker's results and the manifest.json they become (format: src/platform/assets/manifest.h).
#pragma once
#include <string>
#include <vector>

#include "bake.h"
#include "pack.h"
#include "render.h"

namespace bake {

struct BakedSprite {
    const SpriteSpec* spec = nullptr;
    std::vector<Cel> cels;  // one per frame
};
struct BakedFont {
    const FontSpec* spec = nullptr;
    FontCels cels;
};
struct BakedSound {
    std::string name;
    std::string file;  // relative to the asset directory
    long samples = 0;  // per channel
    int rate = 44100;
    bool loop = false;
};
struct Baked {
    std::vector<BakedSprite> sprites;
    std::vector<BakedFont> fonts;
    std::vector<BakedSound> sounds;
    std::vector<const PathSpec*> paths;
    std::vector<PageSize> pages;
    int early_pages = 0;  // the leading pages that hold the first screens' art alone
    int intro_pages = 0;  // the leading ones of those that only the warm-up and the intro draw
    int game_pages = 0;   // those, then the idle game screen's and its first tap's
};

// The manifest text: sorted keys, so equal bakes give equal bytes.
std::string manifest_text(const Baked& b);

}  // namespace bake
