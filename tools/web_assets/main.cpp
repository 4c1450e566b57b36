// web_assets IN OUT: the baked assets (IN, as tools/bake wrote them) made over for the browser build,
// which sends them down a phone's link. The desktop keeps IN as it is.
//   - OUT/preload: what the first frames need, packed into the page's data file: the manifest, the
//     shaders, the first screens' atlas pages as they are, the short sounds, and stream.json;
//   - OUT/stream: the rest, which the page fetches once the game runs, in the order stream.json
//     gives (the game screen's pages and those holding a font, then the music, then the other
//     pages: text anywhere shows soon, the art of later pages as it comes): each later atlas
//     page as a WebP, which the browser decodes into the page file the manifest names when the
//     game wants it; the music as it is;
//   - every sound encoded again at a lower Vorbis quality, its length in samples unchanged.
// A file the game asks for before it has come is drawn or heard as nothing until it does.
#include <webp/encode.h>
// NOTE: the decoder itself comes from libstb; this include must only declare it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ogg.h"
#include "platform/assets/page_file.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A sound at least this long is music: it follows the game screen's pages.
constexpr double kMusicSeconds = 10;
// Vorbis quality for the browser: plainly good on a phone's speaker, under half the desktop's bytes.
constexpr float kSoundQuality = -0.1f;

void write_file(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// WebP quality for the later pages: no loss to be seen on a phone, a fifth of the LZ4 page's bytes.
constexpr float kPageQuality = 80;

// The page as a lossy WebP, its alpha kept whole (WebP takes straight alpha: the page is premultiplied).
void write_webp_page(const fs::path& from, const fs::path& to) {
    PageImage img;
    std::string why;
    if (!load_page(from.string(), img, &why)) throw std::runtime_error(why);
    const std::size_t n = static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4;
    std::vector<std::uint8_t> straight(img.rgba.get(), img.rgba.get() + n);
    for (std::size_t i = 0; i < n; i += 4) {
        const unsigned a = straight[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            straight[i + c] =
                a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }
    WebPConfig config;
    WebPPicture pic;
    if (!WebPConfigPreset(&config, WEBP_PRESET_DRAWING, kPageQuality) || !WebPPictureInit(&pic))
        throw std::runtime_error("libwebp does not match its headers");
    config.method = 4;  // 6 saves a few percent more at five times the time
    config.alpha_quality = 100;
    config.use_sharp_yuv = 1;  // thin coloured outlines keep their colour
    pic.use_argb = 1;
    pic.width = img.w, pic.height = img.h;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    pic.writer = WebPMemoryWrite;
    pic.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&pic, straight.data(), img.w * 4) && WebPEncode(&config, &pic);
    const int error = pic.error_code;
    WebPPictureFree(&pic);
    std::vector<std::uint8_t> bytes(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    if (!ok) throw std::runtime_error(from.string() + ": WebP encoding failed (" + std::to_string(error) + ")");
    write_file(to, bytes);
}

void write_sound(const fs::path& from, const fs::path& to, const std::string& name) {
    int channels = 0, rate = 0;
    short* pcm16 = nullptr;
    const int frames = stb_vorbis_decode_filename(from.c_str(), &channels, &rate, &pcm16);
    if (frames <= 0 || !pcm16) throw std::runtime_error(from.string() + ": does not decode");
    bake::Pcm pcm;
    pcm.rate = rate, pcm.channels = channels;
    pcm.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<float>(pcm16[i]) / 32768.0f;
    std::free(pcm16);
    if (const std::string bad = bake::check_pcm(pcm); !bad.empty())
        throw std::runtime_error(from.string() + ": " + bad);
    write_file(to, bake::encode_ogg(pcm, bake::stream_serial(name), kSoundQuality));
}

json page_entry(const fs::path& dir, const std::string& page) {
    const std::string webp = fs::path(page).replace_extension(".webp").string();
    return {{"file", page}, {"from", webp}, {"bytes", fs::file_size(dir / webp)}};
}

void run(const fs::path& in, const fs::path& out) {
    std::ifstream mf(in / "manifest.json", std::ios::binary);
    if (!mf) throw std::runtime_error("cannot open " + (in / "manifest.json").string());
    json m = json::parse(mf);
    fs::remove_all(out);
    const fs::path pre = out / "preload", later = out / "stream";

    std::vector<std::string> first_pages, other_pages, music;
    std::set<int> font_pages;
    const json fonts = m.value("fonts", json::object());  // NOTE: named, as items() of a temporary would dangle
    for (const auto& [name, f] : fonts.items()) font_pages.insert(f.value("page", -1));
    const int early = m.value("early_pages", 0), game = m.value("game_pages", static_cast<int>(m["pages"].size()));
    for (std::size_t i = 0; i < m["pages"].size(); ++i) {
        const std::string name = m["pages"][i].get<std::string>();
        const int at = static_cast<int>(i);
        if (at < early) {
            fs::create_directories(pre);
            fs::copy_file(in / name, pre / name);
            continue;
        }
        const std::string webp = fs::path(name).replace_extension(".webp").string();
        write_webp_page(in / name, later / webp);
        (at < game || font_pages.count(at) ? first_pages : other_pages).push_back(name);
    }

    // A sound listed under a name and a number is one file: encoded once, by its first key.
    std::map<std::string, std::string> by_file;
    std::map<std::string, double> seconds;
    for (const auto& [key, s] : m["sounds"].items()) {
        const std::string file = s.value("file", std::string());
        if (!by_file.count(file)) by_file[file] = key, seconds[file] = s.value("length", 0.0);
    }
    for (const auto& [file, key] : by_file) {
        const bool long_one = seconds[file] >= kMusicSeconds;
        write_sound(in / file, (long_one ? later : pre) / file, key);
        if (long_one) music.push_back(file);
    }

    for (const auto& e : fs::recursive_directory_iterator(in / "shaders"))
        if (e.is_regular_file()) {
            fs::create_directories(pre / fs::relative(e.path(), in).parent_path());
            fs::copy_file(e.path(), pre / fs::relative(e.path(), in), fs::copy_options::overwrite_existing);
        }
    fs::copy_file(in / "manifest.json", pre / "manifest.json");  // the game reads the same manifest

    json order = json::array();
    // Each entry: the file the game reads, and the one fetched for it when that differs (a page's WebP).
    for (const std::string& f : first_pages) order.push_back(page_entry(later, f));
    for (const std::string& f : music) order.push_back({{"file", f}, {"bytes", fs::file_size(later / f)}});
    for (const std::string& f : other_pages) order.push_back(page_entry(later, f));
    std::ofstream(pre / "stream.json", std::ios::binary) << order.dump(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_assets IN OUT\n");
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
