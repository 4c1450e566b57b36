// Packing with stb_rect_pack: each page is packed anew with every group it holds, so a group is only
// ever added when the whole page, with it, still packs (see pack.h).
#include "pack.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace bake {
namespace {

constexpr int kCompactStep = 32;

struct Item {
    int group, rect;
};

struct Page {
    std::vector<Item> items;
    long long area = 0;
};

long long padded_area(const PackRect& r) {
    return static_cast<long long>(r.w + 2 * kPad) * (r.h + 2 * kPad);
}

// Packs `items` into a w x h area; the padded rectangles, placed, in `rs`.
bool pack_into(const std::vector<PackGroup>& groups, const std::vector<Item>& items, int w, int h,
               std::vector<stbrp_rect>& rs) {
    rs.assign(items.size(), stbrp_rect{});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PackRect& r = groups[items[i].group].rects[items[i].rect];
        rs[i].id = static_cast<int>(i);
        rs[i].w = r.w + 2 * kPad;
        rs[i].h = r.h + 2 * kPad;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), w);
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    return stbrp_pack_rects(&ctx, rs.data(), static_cast<int>(rs.size())) != 0;
}

long long bounds_area(const std::vector<stbrp_rect>& rs) {
    int w = 0, h = 0;
    for (const stbrp_rect& r : rs) w = std::max(w, r.x + r.w), h = std::max(h, r.y + r.h);
    return static_cast<long long>(w) * h;
}

// Packs `items` onto one page; on success writes the positions back into the groups. A compact
// page is packed at narrower widths too, and keeps the one whose bounds are smallest: its texture
// is only as large as those bounds.
bool try_page(std::vector<PackGroup>& groups, const std::vector<Item>& items, int size, int page_index,
              bool compact = false) {
    std::vector<stbrp_rect> rs, narrower;
    if (!pack_into(groups, items, size, size, rs)) return false;
    for (int w = size - kCompactStep; compact && w >= kCompactStep; w -= kCompactStep) {
        if (!pack_into(groups, items, w, size, narrower)) break;
        if (bounds_area(narrower) < bounds_area(rs)) rs.swap(narrower);
    }
    for (const stbrp_rect& r : rs) {
        PackRect& dst = groups[items[r.id].group].rects[items[r.id].rect];
        dst.page = page_index;
        dst.x = r.x + kPad;
        dst.y = r.y + kPad;
    }
    return true;
}

// First fit over the pages from `first` on; opens a new page when none takes the items.
bool place(std::vector<PackGroup>& groups, std::vector<Page>& pages, const std::vector<Item>& add, int size,
           std::size_t first) {
    long long area = 0;
    for (const Item& it : add) area += padded_area(groups[it.group].rects[it.rect]);
    for (std::size_t p = first; p <= pages.size(); ++p) {
        if (p == pages.size()) pages.emplace_back();
        Page& page = pages[p];
        const bool fresh = page.items.empty();
        if (page.area + area <= static_cast<long long>(size) * size) {
            std::vector<Item> trial = page.items;
            trial.insert(trial.end(), add.begin(), add.end());
            const int tier = groups[add.front().group].tier;
            if (try_page(groups, trial, size, static_cast<int>(p), tier >= kFirstSkinTier && tier < kPagesTier)) {
                page.items = std::move(trial);
                page.area += area;
                return true;
            }
        }
        if (fresh) break;  // not even an empty page takes them
    }
    pages.pop_back();
    return false;
}

}  // namespace

std::vector<PageSize> pack(std::vector<PackGroup>& groups, int size) {
    // Tier by tier; then tallest first packs tighter; ties keep the given order, so the layout is
    // stable.
    std::vector<int> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    auto tallest = [&](int g) {
        int h = 0;
        for (const PackRect& r : groups[g].rects) h = std::max(h, r.h);
        return h;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (groups[a].tier != groups[b].tier) return groups[a].tier < groups[b].tier;
        return tallest(a) > tallest(b);
    });
    std::vector<Page> pages;
    // NOTE: a tier starts on a fresh page, so the first tiers' pages hold their art alone.
    std::size_t first = 0;
    int tier = order.empty() ? 0 : groups[order.front()].tier;
    for (int g : order) {
        if (groups[g].tier != tier) first = pages.size(), tier = groups[g].tier;
        std::vector<Item> all;
        for (int r = 0; r < static_cast<int>(groups[g].rects.size()); ++r) all.push_back({g, r});
        if (all.empty() || place(groups, pages, all, size, first)) continue;
        if (!groups[g].splittable) throw std::runtime_error(groups[g].name + " does not fit on one atlas page");
        for (const Item& it : all)
            if (!place(groups, pages, {it}, size, first))
                throw std::runtime_error(groups[g].name + ": a frame is larger than an atlas page");
    }
    std::vector<PageSize> sizes(pages.size());
    for (const PackGroup& group : groups)
        for (const PackRect& r : group.rects) {
            sizes[r.page].w = std::max(sizes[r.page].w, r.x + r.w + kPad);
            sizes[r.page].h = std::max(sizes[r.page].h, r.y + r.h + kPad);
        }
    return sizes;
}

}  // namespace bake
