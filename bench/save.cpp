// The save's cost, per save of a known state: heap allocations (the game's C++ ones, and the
// system's: every other malloc, e.g. inside libc's file calls) and microseconds, for three ways of
// making the save's JSON text and for the whole save (text, cipher, temporary file, fsync, rename).
//   - "tree rebuilt": a fresh nlohmann ordered_json each save, dumped (how the save was written);
//   - "tree in place": one tree kept, its values assigned each save, dumped;
//   - "direct": the save's own writer, into a buffer kept from save to save (what save() does).
//
//   save [--saves N] [--dir DIR]   (N saves per case, 2000; DIR the scratch data folder)
#include "economy/save.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "alloc_counter.h"
#include "core/game.h"
#include "platform/headless.h"

// Every malloc of the process, counted around glibc's own; the C++ ones go through them too.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
static std::atomic<long> g_mallocs{0};
extern "C" void* malloc(std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Cost {
    double game = 0, system = 0, micros = 0;  // per save
};

// Runs `once` a few times to warm up, then `n` times counted.
Cost measure(int n, const std::function<void()>& once) {
    for (int i = 0; i < 3; ++i) once();
    const long news = g_allocations.load(), mallocs = g_mallocs.load();
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) once();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const long game = g_allocations.load() - news;
    return {double(game) / n, double(g_mallocs.load() - mallocs - game) / n, us / n};
}

void set_state(Game& g, int i) {
    g.rizadozeza = 123456789 + i;
    for (std::size_t m = 0; m < g.meme.size(); ++m) g.meme[m] = static_cast<std::int64_t>(m * 3 + i % 7);
    g.skinu = {1, 1, 0, 1, 0, 1, 0, 1, 1};
    g.totaltime = 20.000000000000146 + i / 60.0;
    g.totalclicks = 4503599627370496 + i;
    g.totalgot = 9007 + i;
}

nlohmann::ordered_json tree_of(const Game& g) {
    nlohmann::ordered_json j;
    each_persisted(g, [&](const PersistedRow& row, const auto& value, int i, double) {
        j[row.count == 1 ? std::string(row.name) : row.name + std::to_string(i)] = value;
    });
    j["version"] = 2;
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    int n = 2000;
    std::string dir = (std::filesystem::temp_directory_path() / "fizzaro_bench_save").string();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--saves") == 0) n = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
    }
    std::filesystem::remove_all(dir);
    HeadlessPlatform hp(dir, FIZZARO_BENCH_ASSET_DIR);
    Game g(hp.platform(), 1);
    g.loaded = true;
    int step = 0;

    std::string text;
    const Cost rebuilt = measure(n, [&] {
        set_state(g, ++step);
        text = tree_of(g).dump(-1, ' ', true);
    });
    nlohmann::ordered_json kept = tree_of(g);
    const Cost in_place = measure(n, [&] {
        set_state(g, ++step);
        auto member = kept.begin();
        each_persisted(std::as_const(g),
                       [&](const PersistedRow&, const auto& value, int, double) { *member++ = value; });
        text = kept.dump(-1, ' ', true);
    });
    const bool same = text == save_json(g);
    std::string buffer;
    buffer.reserve(2048);
    const Cost direct = measure(n, [&] {
        set_state(g, ++step);
        buffer.clear();
        write_save_json(g, buffer);
    });
    bool ok = true;
    const Cost whole = measure(std::max(10, n / 10), [&] {
        set_state(g, ++step);
        ok = save(g) && ok;
    });
    // A player signed in to the leaderboard also posts the currency with each autosave.
    hp.desktop.leaderboard.sign_in();
    const Cost post = measure(std::max(10, n / 10), [&] {
        set_state(g, ++step);
        hp.desktop.leaderboard.post_score("most_zoq_rekters", static_cast<double>(g.rizadozeza));
    });
    std::printf("save: %d saves a case, the text %zu bytes; the tree's text is the writer's: %s\n", n, buffer.size(),
                same ? "yes" : "NO");
    const std::pair<const char*, Cost> rows[] = {{"text, tree rebuilt", rebuilt},
                                                 {"text, tree in place", in_place},
                                                 {"text, direct", direct},
                                                 {"whole save (direct)", whole},
                                                 {"leaderboard post", post}};
    for (const auto& [name, c] : rows)
        std::printf("save: %-20s  game allocations %6.2f  system %5.2f  per save, %9.2f us\n", name, c.game, c.system,
                    c.micros);
    std::printf("save: a steady save makes %.2f game and %.2f system allocations%s\n", whole.game, whole.system,
                ok ? "" : " (a save FAILED)");
    std::filesystem::remove_all(dir);
    return ok && same ? 0 : 1;
}
