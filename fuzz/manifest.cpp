// The asset manifest, over a folder with one real 32 x 32 page. A manifest that loads gives frames
// and glyphs that lie on their page, so no draw reads outside a texture.
#include "platform/assets/manifest.h"

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        const std::string d = fuzz::scratch() + "/assets";
        std::filesystem::create_directories(d);
        const std::vector<unsigned char> px(32 * 32 * 4, 255);
        stbi_write_png((d + "/atlas0.png").c_str(), 32, 32, 4, px.data(), 32 * 4);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Assets assets;
    std::string error;
    if (!assets.load_manifest(fuzz::text(data, size), folder(), &error)) {
        fuzz::check(!error.empty(), "a refused manifest says why");
        fuzz::check(assets.sprites().empty(), "a refused manifest loads nothing");
        return 0;
    }
    for (const auto& [name, s] : assets.sprites())
        for (double i : {0.0, -1.0, 1e300, 7.5})
            if (const Frame& f = s.frame(i); f.page >= 0)
                fuzz::check(f.page == 0 && f.x + f.w <= 32 && f.y + f.h <= 32, "a frame lies on its page");
    for (const auto& [name, f] : assets.fonts())
        for (const Glyph& g : f.glyphs) fuzz::check(g.x + g.w <= 32 && g.y + g.h <= 32, "a glyph lies on its page");
    assets.sprite("not in any manifest");
    return 0;
}
