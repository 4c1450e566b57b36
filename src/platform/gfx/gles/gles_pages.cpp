// GlesRenderer: the atlas pages. Nothing is decoded before the first frame: a page goes onto the
// GPU the first time something drawn needs it (decoded then, or waited for if a worker has it), so
// no picture is ever missing. Once the first frame is shown, the first screens' pages (the
// manifest's early pages) follow in the background; once the game scene is next
// (prefetch_game_pages), the idle game screen's; once everything is likely (prefetch_pages), all
// the others. A worker decodes them ahead and each frame's end uploads
// one, so the next screen need not wait. The decoded copy is freed as soon as the texture holds it.
// A page whose file is still on its way (asset_arrival: a browser page fetching it) draws as
// nothing until it has come, and is never taken for broken meanwhile.
// A second into the game scene, the pages only the warm-up and the intro draw are let go, each once
// it has gone that second undrawn; one drawn again later is decoded again and then kept. The first
// screens' pages that hold what is drawn again later (the eye, ZOQfont) stay whatever is drawn, so
// a page that covers the game screen for a while costs no reload when it closes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include "platform/assets/arrival.h"
#include "platform/gfx/gles/gles_renderer.h"

namespace {
// Decoding is memory-bound: a few threads beside the GL thread are enough to stay ahead of it.
int decode_workers() {
#ifdef __EMSCRIPTEN__
    return 0;  // the page runs without threads: pages decode when taken
#else
    // NOTE: a page that arrives later cannot be waited for by a worker: those decode when taken.
    if (asset_arrival::streaming()) return 0;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 3u));
#endif
}
}  // namespace

void GlesRenderer::start_pages(const Assets& assets) {
#ifdef __GLIBC__
    // NOTE: a fixed threshold maps every large block (a page, the decoder's buffers) on its own and
    // unmaps it when freed; with glibc's moving threshold the decoders' threads kept the freed
    // pages in their arenas, some 200 MiB resident for the whole run.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    pages_.assign(assets.pages().size(), Texture{});
    for (std::size_t i = 0; i < pages_.size() && i < assets.page_sizes().size(); ++i) {
        Texture& t = pages_[i];
        t.w = std::max(1, assets.page_sizes()[i].w), t.h = std::max(1, assets.page_sizes()[i].h);
        t.inv_w = 1.0f / static_cast<float>(t.w), t.inv_h = 1.0f / static_cast<float>(t.h);
    }
    page_files_ = assets.pages();
    page_drawn_.assign(pages_.size(), 0);
    page_released_.assign(pages_.size(), false);
    early_pages_ = assets.early_pages();
    intro_pages_ = assets.intro_pages();
    game_pages_ = assets.game_pages();
    if (!pages_.empty()) page_queue_ = std::make_unique<PageQueue>(assets.pages());
}

void GlesRenderer::prefetch_game_pages() {
    if (game_next_frame_ < 0) game_next_frame_ = frames_pumped_;
    if (page_queue_) page_queue_->allow(game_pages_, decode_workers());
}

void GlesRenderer::prefetch_pages() {
    if (page_queue_) page_queue_->allow(static_cast<int>(pages_.size()), decode_workers());
}

GLuint GlesRenderer::page_texture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return white_.id;
    const auto p = static_cast<std::size_t>(page);
    Texture& t = pages_[p];
    page_drawn_[p] = frames_pumped_;
    // A page still on its way draws as nothing and is asked for again at its next draw.
    if (!t.id && page_queue_ && !page_released_[p] && asset_arrival::coming(page_files_[p])) return clear_.id;
    if (!t.id && (page_queue_ || page_released_[p])) {
        // The safety net: this draw waits for its page. Counted, so a hitch it causes can be found.
        const auto t0 = std::chrono::steady_clock::now();
        if (page_released_[p]) {
            PageQueue::Result r;
            if (!load_page(page_files_[p], r.image, &r.error)) r.image = {};
            upload_page(page, std::move(r));
        } else {
            upload_page(page, page_queue_->take(page));
        }
        drawn_waits_.again += page_released_[p] ? 1 : 0;
        drawn_waits_.pages += 1, drawn_waits_.late += page >= game_pages_ ? 1 : 0;
        drawn_waits_.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    return t.id ? t.id : white_.id;
}

void GlesRenderer::upload_page(int page, PageQueue::Result r) {
    Texture& t = pages_[static_cast<std::size_t>(page)];
    if (!r.image.rgba) {
        page_errors_.push_back(r.error);
        std::fprintf(stderr, "fizzaro: broken atlas page %s; its pictures show white\n", r.error.c_str());
        t.id = white_.id;
        return;
    }
    t.w = r.image.w, t.h = r.image.h;
    t.inv_w = 1.0f / static_cast<float>(t.w), t.inv_h = 1.0f / static_cast<float>(t.h);
    t.id = make_texture(t.w, t.h, r.image.rgba.get());
    asset_arrival::taken(page_files_[static_cast<std::size_t>(page)]);
}

void GlesRenderer::release_idle_intro_pages() {
    constexpr int kIdleFrames = 60;  // about a second
    if (game_next_frame_ < 0 || frames_pumped_ - game_next_frame_ < kIdleFrames) return;
    for (int i = 0; i < intro_pages_ && i < static_cast<int>(pages_.size()); ++i) {
        const auto p = static_cast<std::size_t>(i);
        Texture& t = pages_[p];
        if (!t.id || t.id == white_.id || page_released_[p] || frames_pumped_ - page_drawn_[p] < kIdleFrames) continue;
        glDeleteTextures(1, &t.id);
        t.id = 0;
        page_released_[p] = true;  // once: a page the player comes back to stays
    }
}

int GlesRenderer::pages_released() const {
    return static_cast<int>(std::count_if(page_released_.begin(), page_released_.end(), [](bool b) { return b; }));
}

void GlesRenderer::pump_pages() {
    ++frames_pumped_;
    release_idle_intro_pages();
    if (!page_queue_) return;
    // NOTE: from the second frame's end on, so the first frame (and a run of one frame) never
    // shares the machine with the decoders.
    if (frames_pumped_ > 1) page_queue_->allow(early_pages_, decode_workers());
    const int page = page_queue_->next_ready();
    // NOTE: one still on its way is taken later (when it has come, or when drawn): the ones behind
    // it wait, as they are fetched in this order too.
    if (page >= 0 && !asset_arrival::coming(page_files_[static_cast<std::size_t>(page)]))
        upload_page(page, page_queue_->take(page));
    if (page_queue_->all_taken()) page_queue_.reset();  // its threads end with it
}

int GlesRenderer::pages_resident() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [&](const Texture& t) { return t.id != 0; }));
}

std::size_t GlesRenderer::page_bytes_resident() const {
    std::size_t bytes = 0;
    for (const Texture& t : pages_)
        if (t.id && t.id != white_.id) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    return bytes;
}
