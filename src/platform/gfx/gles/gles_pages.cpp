// GlesRenderer: the atlas pages. Nothing is decoded before the first frame: a page goes onto the
// GPU the first time something drawn needs it (decoded then, or waited for if a worker has it), so
// no picture is ever missing. Once the first frame is shown, the first screens' pages (the
// manifest's early pages) follow in the background; once the game scene is next
// (prefetch_game_pages), the idle game screen's; once everything is likely (prefetch_pages), all
// the others. Workers decode them ahead and each frame's end uploads at most a budget of bytes
// (a page over several frames), so neither the next screen nor this one waits. The decoded copy
// is freed as soon as the texture holds it. A page whose file is still on its way (asset_arrival:
// a browser page fetching it) draws as nothing until it has come, and is never taken for broken
// meanwhile.
// Pages are let go by what is drawn: a second into the game scene, the pages only the warm-up and
// the intro draw, each once it has gone that second undrawn (one drawn again later is decoded
// again and kept). The idle game screen's pages stay whatever is drawn, so a page that covers the
// game screen costs no reload when it closes. Every other page goes once it has gone
// kIdlePageFrames undrawn with no call saying it is likely; the next such call brings it back
// ahead, the pages drawn last first.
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
    wanted_order_.reserve(pages_.size());
    early_pages_ = assets.early_pages();
    intro_pages_ = assets.intro_pages();
    game_pages_ = assets.game_pages();
    if (!pages_.empty()) page_queue_ = std::make_unique<PageQueue>(assets.pages());
}

void GlesRenderer::want_pages(int first, int last) {
    if (!page_queue_) return;
    for (int p = std::max(first, 0); p < last && p < static_cast<int>(pages_.size()); ++p) {
        const auto i = static_cast<std::size_t>(p);
        // NOTE: an intro page let go comes back only when drawn
        if (!pages_[i].id && !(p < intro_pages_ && page_released_[i])) page_queue_->want(p, decode_workers());
    }
}

void GlesRenderer::prefetch_game_pages() {
    if (game_next_frame_ < 0) game_next_frame_ = frames_pumped_;
    want_pages(0, game_pages_);
}

void GlesRenderer::prefetch_pages() {
    likely_frame_ = frames_pumped_;
    want_pages(0, game_pages_);
    // The pages let go come back drawn last first: what the last frenzy drew is likeliest again.
    // NOTE: every frenzy tap calls this: with every page resident it does nothing, and it never
    // allocates (an insertion sort into room kept from the start)
    wanted_order_.clear();
    for (int p = game_pages_; p < static_cast<int>(pages_.size()); ++p) {
        if (pages_[static_cast<std::size_t>(p)].id || upload_.page == p) continue;
        auto at = wanted_order_.end();
        while (at != wanted_order_.begin() &&
               page_drawn_[static_cast<std::size_t>(*(at - 1))] < page_drawn_[static_cast<std::size_t>(p)])
            --at;
        wanted_order_.insert(at, p);
    }
    for (int p : wanted_order_) want_pages(p, p + 1);
}

void GlesRenderer::prefetch_art(const Sprite& spr, int first, int count) {
    if (spr.placeholder) return;
    const int end = count < 0 ? spr.frame_count() : std::min(spr.frame_count(), first + count);
    for (int f = std::max(first, 0); f < end; ++f) {
        const int p = spr.frames[static_cast<std::size_t>(f)].page;
        want_pages(p, p + 1);
    }
}

bool GlesRenderer::page_resident(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) && pages_[static_cast<std::size_t>(page)].id != 0;
}

GLuint GlesRenderer::page_texture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return white_.id;
    const auto p = static_cast<std::size_t>(page);
    Texture& t = pages_[p];
    page_drawn_[p] = frames_pumped_;
    // A page still on its way (or, let go, on its way again) draws as nothing and is asked for
    // again at its next draw.
    if (!t.id && upload_.page != page && page_queue_ && asset_arrival::coming(page_files_[p])) return clear_.id;
    if (!t.id && page_queue_) {
        // The safety net: this draw waits for its page. Counted, so a hitch it causes can be found.
        const auto t0 = std::chrono::steady_clock::now();
        if (upload_.page == page) {
            upload_rows(upload_.image.w * 4 * upload_.image.h);  // the rest of it now
        } else {
            upload_page(page, page_queue_->take(page));
        }
        drawn_waits_.again += page_released_[p] ? 1 : 0;
        drawn_waits_.pages += 1, drawn_waits_.late += page >= game_pages_ ? 1 : 0;
        drawn_waits_.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    return t.id ? t.id : white_.id;
}

bool GlesRenderer::page_usable(int page, PageQueue::Result& r) {
    Texture& t = pages_[static_cast<std::size_t>(page)];
    if (r.image.rgba) {
        t.w = r.image.w, t.h = r.image.h;
        t.inv_w = 1.0f / static_cast<float>(t.w), t.inv_h = 1.0f / static_cast<float>(t.h);
        return true;
    }
    page_errors_.push_back(r.error);
    std::fprintf(stderr, "fizzaro: broken atlas page %s; its pictures show white\n", r.error.c_str());
    t.id = white_.id;
    return false;
}

void GlesRenderer::upload_page(int page, PageQueue::Result r) {
    if (!page_usable(page, r)) return;
    Texture& t = pages_[static_cast<std::size_t>(page)];
    t.id = make_texture(t.w, t.h, r.image.rgba.get());
    asset_arrival::taken(page_files_[static_cast<std::size_t>(page)]);
}

void GlesRenderer::begin_upload(int page, PageQueue::Result r) {
    if (!page_usable(page, r)) return;
    upload_.page = page;
    upload_.id = make_texture(r.image.w, r.image.h, nullptr);
    upload_.image = std::move(r.image);
    upload_.rows = 0;
}

std::size_t GlesRenderer::upload_rows(std::size_t budget) {
    const PageImage& im = upload_.image;
    const std::size_t row = static_cast<std::size_t>(im.w) * 4;
    const int rows =
        static_cast<int>(std::clamp<std::size_t>(budget / row, 1, static_cast<std::size_t>(im.h - upload_.rows)));
    glBindTexture(GL_TEXTURE_2D, upload_.id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, upload_.rows, im.w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    im.rgba.get() + row * static_cast<std::size_t>(upload_.rows));
    upload_.rows += rows;
    if (upload_.rows >= im.h) {
        pages_[static_cast<std::size_t>(upload_.page)].id = upload_.id;
        asset_arrival::taken(page_files_[static_cast<std::size_t>(upload_.page)]);
        upload_ = Upload{};  // the decoded copy goes with it
    }
    return row * static_cast<std::size_t>(rows);
}

void GlesRenderer::release_page(int page) {
    const auto p = static_cast<std::size_t>(page);
    // NOTE: the storage shrinks first, for a driver that keeps a deleted texture while its older
    // scenes refer to it; llvmpipe's go at the next frame's end (recycle_driver_scenes)
    glBindTexture(GL_TEXTURE_2D, pages_[p].id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glDeleteTextures(1, &pages_[p].id);
    pages_[p].id = 0;
    page_released_[p] = true;
    ++releases_;
    let_go_ = true;
    page_queue_->put_back(page);
}

void GlesRenderer::release_idle_pages() {
    constexpr int kIntroIdleFrames = 60;  // about a second
    if (game_next_frame_ < 0 || !page_queue_) return;
    const int now = frames_pumped_;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        const auto p = static_cast<std::size_t>(i);
        const Texture& t = pages_[p];
        if (!t.id || t.id == white_.id || (i >= intro_pages_ && i < game_pages_)) continue;
        const int undrawn = now - page_drawn_[p];
        if (i < intro_pages_) {
            // once: an intro page the player comes back to stays
            if (now - game_next_frame_ >= kIntroIdleFrames && undrawn >= kIntroIdleFrames && !page_released_[p])
                release_page(i);
        } else if (undrawn >= kIdlePageFrames && now - likely_frame_ >= kIdlePageFrames) {
            release_page(i);
        }
    }
}

// NOTE: llvmpipe keeps every scene it has drawn (up to 64) and lets go of what one drew from
// (pages, frames) only when it takes that scene again, the first finished one first. A frenzy frame
// has a scene in flight for each target it draws into; the quiet screen after it needs one and keeps
// taking the first, so the others held the pages the frenzy drew (60-90 MiB) after they were
// deleted. As many empty scenes as the busiest frame had, queued while the frame's own still draws,
// take the next ones in turn and drop what they held. A frame drawing into one target leaves
// nothing behind, and making scenes it never had would only cost memory (some 260 KiB each).
void GlesRenderer::recycle_driver_scenes() {
    peak_binds_ = std::max(peak_binds_, frame_binds_);
    frame_binds_ = 0;
    if (!let_go_) return;
    let_go_ = false;
    const int scenes = peak_binds_ > 1 ? std::min(peak_binds_ + 1, 16) : 0;
    peak_binds_ = 0;
    if (scenes > 0) {
        flush();
        if (!scratch_.fbo) scratch_ = make_target(1, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, scratch_.fbo);  // the frame's scene goes to be drawn
        glColorMask(1, 1, 1, 1);
        for (int i = 0; i < scenes; ++i) {
            glClear(GL_COLOR_BUFFER_BIT);
            glFlush();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, screen_target().fbo);
        bound_target_ = -2;
    }
#ifdef __GLIBC__
    // NOTE: the small pages decoded on this thread and what the driver freed meanwhile leave free
    // heap pages resident until something reuses them (some 3 MiB on a returning player's screen)
    malloc_trim(0);
#endif
}

int GlesRenderer::pages_released() const {
    return releases_;
}

void GlesRenderer::pump_pages() {
    ++frames_pumped_;
    release_idle_pages();
    if (!page_queue_) return;
    // NOTE: from the second frame's end on, so the first frame (and a run of one frame) never
    // shares the machine with the decoders.
    if (frames_pumped_ == 2) want_pages(0, early_pages_);
    std::size_t budget = upload_budget_;
    bool decoded = false;
    while (budget > 0) {
        if (upload_.page < 0) {
            // NOTE: without workers each page decodes as it is taken: one a frame
            const int page = decoded && decode_workers() == 0 ? -1 : page_queue_->next_ready();
            // NOTE: one still on its way is taken later (when it has come, or when drawn): the
            // ones behind it wait, as they are fetched in this order too.
            if (page < 0 || asset_arrival::coming(page_files_[static_cast<std::size_t>(page)])) break;
            begin_upload(page, page_queue_->take(page));
            decoded = true;
            continue;  // a broken page is said and drawn white: it used none of the budget
        }
        budget -= std::min(budget, upload_rows(budget));
    }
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
