// fizzaro: the desktop runner. Without flags it opens the 600 x 1000 window and plays, saving to the
// user's data directory; with flags it is the test harness (headless runs, input scripts, state
// dumps, traces, screenshots, frame costs). The flags are listed in usage() and in the README.
#include <SDL.h>
#include <signal.h>
#include <stb_image_write.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>
#endif

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/startup/app.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "platform/assets/arrival.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/debug_log.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/gfx/gles/warm_states.h"
#include "platform/gfx/recording/recording_renderer.h"
#include "platform/input/script.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/window.h"
#include "platform/services/desktop.h"
#include "platform/services/net_leaderboard.h"
#include "runner/dump.h"
#include "runner/flags.h"
#include "runner/session_record.h"
#include "runner/verify.h"
#ifdef __EMSCRIPTEN__
#include "platform/net/web_fetch.h"
#else
#include "platform/net/curl_transport.h"
#endif

namespace {

// ---- quitting ----

// NOTE: a signal handler can only set a flag; the frame loop reads it and the game saves and ends
// as when the window closes. One process, one run: this is the runner's only global.
volatile std::sig_atomic_t quit_signal = 0;

extern "C" void on_quit_signal(int sig) {
    quit_signal = sig;
}

// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closed, a remote session dropped)
// end the run cleanly, headless too (SDL's own handlers only reach a window's event queue, which a
// headless run never reads). A second one ends the process at once.
void catch_quit_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

// ---- the run ----

int fail(const std::string& line, int code = 1) {
    std::fprintf(stderr, "fizzaro: %s\n", line.c_str());
    return code;
}

// The exit code of a run whose last save failed: what was won since the last good save is lost.
constexpr int kUnsavedExit = 3;

std::string data_dir_for(const RunFlags& f) {
    if (!f.data_dir.empty()) return f.data_dir;
    char* pref = SDL_GetPrefPath("fizzaro", "fizzaro");
    std::string dir = pref ? pref : "./fizzaro-data";
    SDL_free(pref);
    return dir;
}

bool load_assets(Assets& assets, std::string& dir, std::string& error) {
    if (assets.load(settings::asset_dir, &error)) return dir = settings::asset_dir, true;
    // An installed game keeps its assets beside the binary.
    char* base = SDL_GetBasePath();
    const std::string beside = std::string(base ? base : "./") + "assets";
    SDL_free(base);
    std::string again;
    if (assets.load(beside, &again)) return dir = beside, true;
    return false;
}

bool shows_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}

bool save_png(Renderer& gfx, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!gfx.read_frame(rgba, w, h) || w <= 0 || h <= 0) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// --frames-out: every finished frame's raw RGBA pixels, one after another, for the flash analyser.
// Nothing is read back without it. A write that fails (a full disk, a reader that went away) is
// said once and ends the writing, not the run.
class FrameSink {
  public:
    bool open(const std::string& path) {
        if (path.empty()) return true;
        signal(SIGPIPE, SIG_IGN);  // NOTE: a closed pipe must fail the write, not end the game
        out_ = std::fopen(path.c_str(), "wb");
        return out_ != nullptr;
    }
    ~FrameSink() {
        if (out_) std::fclose(out_);
    }
    // False the first time a frame cannot be written.
    bool write(Renderer& gfx) {
        if (!out_) return true;
        int w = 0, h = 0;
        const bool ok = gfx.read_frame(rgba_, w, h) && w > 0 && h > 0 &&
                        std::fwrite(rgba_.data(), 1, rgba_.size(), out_) == rgba_.size() && std::fflush(out_) == 0;
        if (!ok) std::fclose(out_), out_ = nullptr;
        return ok;
    }

  private:
    std::FILE* out_ = nullptr;
    std::vector<std::uint8_t> rgba_;
};

// Per-frame figures for --bench. The main thread's CPU time and the wall time are kept apart: in a
// window, or on a software rasteriser, the wall time is mostly the wait for the frame to be drawn.
struct Bench {
    std::vector<double> cpu_ms, wall_ms;
    std::vector<int> draw_calls, entities;
    void add(double cpu, double wall, int calls, int ents) {
        cpu_ms.push_back(cpu), wall_ms.push_back(wall), draw_calls.push_back(calls), entities.push_back(ents);
    }
    template <class T>
    static T at(std::vector<T> v, double q) {
        if (v.empty()) return T{};
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    }
    void print() const {
        std::printf("bench: %zu frames\n", cpu_ms.size());
        std::printf("bench: cpu ms main thread median %.3f  p99 %.3f  max %.3f\n", at(cpu_ms, 0.5), at(cpu_ms, 0.99),
                    at(cpu_ms, 1.0));
        std::printf("bench: wall ms per frame   median %.3f  p99 %.3f  max %.3f\n", at(wall_ms, 0.5), at(wall_ms, 0.99),
                    at(wall_ms, 1.0));
        std::printf("bench: draw calls         median %d  p99 %d  max %d\n", at(draw_calls, 0.5), at(draw_calls, 0.99),
                    at(draw_calls, 1.0));
        std::printf("bench: entities           median %d  p99 %d  max %d\n", at(entities, 0.5), at(entities, 0.99),
                    at(entities, 1.0));
    }
};

// Everything a run owns, built in order: window and renderer, sound, input, clock.
struct Backends {
    bool headless = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> gfx;
    GlesRenderer* gles = nullptr;  // gfx when it draws into the window
    std::unique_ptr<Audio> audio;
    std::unique_ptr<SdlInput> sdl_input;
    ScriptInput script;
    std::unique_ptr<Clock> clock;
    FixedClock* fixed_clock = nullptr;  // the headless clock, which a recorded session's script drives
};

// The window and its renderer: a real window, or SDL's offscreen driver when headless (or for a
// bounded run without a display); false when a player's window cannot open.
bool open_video(const RunFlags& flags, const Assets& assets, const std::string& asset_dir, Backends& b,
                std::string& error) {
    b.headless = flags.headless;
    b.window = Window::open(WindowOptions{600, 1000, b.headless, true, "FIZZARO"}, &error);
    if (b.window && !b.headless && !shows_windows()) {
        // NOTE: without a display SDL falls back to its offscreen driver by itself: nothing would show.
        b.window.reset();
        error = "no display to show it on";
    }
    if (!b.window && !b.headless) {
        if (flags.frames < 0) return error = "cannot open the window: " + error, false;
        std::fprintf(stderr, "fizzaro: no window (%s); running offscreen\n", error.c_str());
        b.headless = true;
        b.window = Window::open(WindowOptions{600, 1000, true, false, "FIZZARO"}, &error);
    }
    if (!b.window) {
        std::fprintf(stderr, "fizzaro: no offscreen GLES context (%s); drawing is recorded only\n", error.c_str());
        auto rec = std::make_unique<RecordingRenderer>(600, 1000);
        rec->keep_last_frame_only(true);
        b.gfx = std::move(rec);
    } else {
        // NOTE: a page whose pixels turn out broken when it loads is said then, on stderr.
        auto gles = std::make_unique<GlesRenderer>(assets, 600, 1000, asset_dir + "/shaders", b.window.get());
        // A window's frames are read back only when something takes them.
        gles->set_frame_capture(!flags.screenshots.empty() || !flags.frames_out.empty());
        // The driver builds each drawing state's pipeline at its first draw; the intro hides the
        // building of those a frenzy will need.
        if (!flags.scene_game)
            gles->start_warm_up(kWarmStates, 6, kWarmDarkFrames);
        else
            gles->start_warm_up(kWarmStates);
        if (!b.headless) b.gles = gles.get();
        b.gfx = std::move(gles);
    }
    return true;
}

// Sound, input and clock: the real ones in a window, the fake sound and fixed clock headless.
void open_rest(const RunFlags& flags, Backends& b) {
    std::string note;
    b.audio = make_audio(!b.headless, {}, &note);
    if (b.headless) {
        auto fixed = std::make_unique<FixedClock>(flags.fps);
        b.fixed_clock = fixed.get();
        b.clock = std::move(fixed);
        return;
    }
    debug_line("fizzaro: %s\n", note.c_str());
    b.sdl_input = std::make_unique<SdlInput>(600, 1000);
    b.clock = std::make_unique<SdlClock>(flags.fps);
    SDL_DisableScreenSaver();  // the screen must not dim or lock while the game runs
}

std::string state_text(App& app, int indent) {
    // NOTE: text typed into a prompt may be any bytes; the dump must not throw on bad UTF-8.
    return dump_state(app.game(), app.frames_run()).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The frame loop with its per-frame outputs: step() runs one frame, finish() writes what a run leaves
// and gives the exit code. The desktop calls step() until it says stop; the browser calls it once a
// display frame, since a page must hand control back between frames.
struct Loop {
    const RunFlags& flags;
    Backends& b;
    App& app;
    DesktopPrompts& prompts;
    InputState& input;
    SessionRecording& rec;
    NetLeaderboard* board = nullptr;  // with a leaderboard service: its posts, with what `posted` recorded
    SessionRecording* posted = nullptr;
    std::ofstream trace;
    FrameSink frames_out;
    Bench bench;
    int code = 0;
    int frame = 0;

    bool step() {
        if (flags.frames >= 0 && frame >= flags.frames) return false;
        input.begin_frame();
        if (b.sdl_input) b.sdl_input->poll(frame, input);
        if (quit_signal) input.quit_requested = true;
        b.script.poll(frame, input);
        double fps = 0;
        std::int64_t micros = 0;
        if (b.fixed_clock && b.script.clock(fps, micros)) b.fixed_clock->set_measured(fps, micros);
        for (std::string answer; b.script.next_answer(answer);) {
            rec.scripted_answer(frame, answer);
            if (posted) posted->scripted_answer(frame, answer);
            prompts.queue_answer(answer);
        }
        rec.before_frame(frame, input, prompts);
        if (posted) posted->before_frame(frame, input, prompts);
        if (b.gles) {  // the window's pixels may have changed (a page's size or pixel ratio)
            int w = 0, h = 0;
            b.window->pixel_size(w, h);
            b.gles->set_window_pixels(w, h);
        }
        app.frame();
        rec.after_frame(frame, *b.clock, prompts);
        if (posted) {
            posted->after_frame(frame, *b.clock, prompts);
            if (board->take_due()) send_post(false);
            board->pump();
        }
        for (const auto& [n, file] : flags.screenshots)
            if (n == frame && !save_png(*b.gfx, file)) code = fail("cannot save the screenshot " + file);
        if (!frames_out.write(*b.gfx))
            code =
                fail("cannot write the frames to " + flags.frames_out + " from frame " + std::to_string(frame) + " on");
        if (trace) trace << state_text(app, -1) << '\n';
        if (flags.bench)
            bench.add(static_cast<double>(app.last_frame_cpu_micros()) / 1000.0,
                      static_cast<double>(app.last_frame_micros()) / 1000.0, b.gfx->stats().draw_calls,
                      app.scene().count_all());
        ++frame;
        return !app.ended();
    }

    // The input since the last post goes with the currency held now that the frame has ended (a
    // tap later in the frame that posted would make the two differ). The recorder goes on in a
    // buffer the sender is done with, so this allocates nothing.
    void send_post(bool final) {
        std::string lines = board->spare_buffer();
        posted->swap_text(lines);
        const std::int64_t score = app.game().rizadozeza;
        if (final)
            board->finish(lines, app.frames_run(), score);
        else
            board->post(lines, app.frames_run(), score);
    }

    int finish() {
        if (board) {
            // NOTE: a run stopped by --frames saves as a quit would: the next session goes on from
            // where this one's last post says it ended.
            if (!app.ended()) app.save_now();
            send_post(true);
            board->shutdown(std::chrono::milliseconds(1500));  // what is unsent is kept for the next start
        }
        if (!flags.dump_state.empty()) {
            std::ofstream out(flags.dump_state, std::ios::trunc);
            out << state_text(app, 2) << '\n';
            if (!out) code = fail("cannot write the state dump " + flags.dump_state);
        }
        if (flags.bench) {
            bench.print();
            if (const auto* gles = dynamic_cast<const GlesRenderer*>(b.gfx.get())) {
                const GlesRenderer::PageWaits w = gles->page_waits();
                std::string held;
                for (int p = 0; p < static_cast<int>(app.game().assets.pages().size()); ++p)
                    if (gles->page_resident(p)) held += " " + std::to_string(p);
                std::printf(
                    "bench: atlas pages on the GPU %d of %zu (pages%s), %.1f MiB; waited for by a draw %d (%.1f ms), "
                    "beyond the game screen's %d; released %d, drawn again %d\n",
                    gles->pages_resident(), app.game().assets.pages().size(), held.c_str(),
                    static_cast<double>(gles->page_bytes_resident()) / (1 << 20), w.pages, w.ms, w.late,
                    gles->pages_released(), w.again);
            }
        }
        if (!rec.finish(app.frames_run())) code = fail("cannot write the recording " + flags.record);
        if (app.game().save_failing)
            code =
                fail("the last save of this run failed: what was won since the last good save is lost", kUnsavedExit);
        return code;
    }
};

#ifdef __EMSCRIPTEN__
// The page reads the game's state through fizzaro_state(), asks for a save when it is hidden or
// closed and tells how its copy of the folder went; the browser runs one game per page.
App* page_app = nullptr;
Loop* page_loop = nullptr;
Files* page_files = nullptr;
std::string page_state;

// Most assets come after the game has started (web/stream.js): the page says which are on their way,
// and may drop its copy of a page the GPU holds.
bool coming_to_page(const std::string& file, bool want) {
    // clang-format off
    return EM_ASM_INT({ return Module.fizzaroComing ? Module.fizzaroComing(UTF8ToString($0), $1) : 0; }, file.c_str(),
                      want) != 0;
    // clang-format on
}
void taken_by_game(const std::string& file) {
    // clang-format off
    EM_ASM({ if (Module.fizzaroTaken) Module.fizzaroTaken(UTF8ToString($0)); }, file.c_str());
    // clang-format on
}
#endif

// Returns the exit code (in the browser, never: the page keeps running the loop).
// NOTE: noexcept, as run() is: in the browser the loop is entered by an exception thrown out past
// main(), and a caller with cleanups to run would catch it in a wrapper that pops the stack back to
// that caller before passing it on, freeing the frames that hold the whole run.
int play(const RunFlags& flags, Backends& b, App& app, DesktopPrompts& prompts, InputState& input,
         SessionRecording& rec, NetLeaderboard* board, SessionRecording& posted) noexcept {
    Loop loop{flags, b, app, prompts, input, rec, board, board ? &posted : nullptr};
    if (!flags.trace.empty()) {
        loop.trace.open(flags.trace, std::ios::trunc);
        if (!loop.trace) return fail("cannot write the trace file " + flags.trace);
    }
    if (!loop.frames_out.open(flags.frames_out)) return fail("cannot write the frames to " + flags.frames_out);
#ifdef __EMSCRIPTEN__
    page_app = &app;
    page_loop = &loop;
    // NOTE: simulated as an endless loop, so that the callers' locals (the whole run) stay alive.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            // The run's state must still be on the live stack, above the loop's own frames.
            if (emscripten_stack_get_current() > reinterpret_cast<std::uintptr_t>(arg)) {
                emscripten_cancel_main_loop();
                fail("the page's loop was entered with the game's state popped off the stack; stopped");
                // clang-format off
                EM_ASM({ Module.fizzaroEnded(1); });
                // clang-format on
                return;
            }
            auto& l = *static_cast<Loop*>(arg);
            if (l.step()) return;
            const int code = l.finish();
            emscripten_cancel_main_loop();
            // clang-format off
            EM_ASM({ Module.fizzaroEnded($0); }, code);  // the page says so: its canvas stops here
            // clang-format on
        },
        &loop, 0, 1);
#endif
    while (loop.step()) {
    }
    return loop.finish();
}

int run(const RunFlags& flags) noexcept {
#ifdef __EMSCRIPTEN__
    asset_arrival::set_hooks(coming_to_page, taken_by_game);
#endif
    Assets assets;
    std::string asset_dir, error;
    if (!load_assets(assets, asset_dir, error)) return fail("cannot load the assets: " + error);
    Backends b;
    if (!flags.input.empty() && !b.script.load(flags.input, error)) return fail(error, 2);
    if (!open_video(flags, assets, asset_dir, b, error)) return fail(error);
    open_rest(flags, b);

    Files files(data_dir_for(flags));
    std::error_code ec;
    if (!std::filesystem::is_directory(files.data_dir(), ec))
        return fail("cannot use the data directory " + files.data_dir() + " (the game could not save there)");
#ifdef __EMSCRIPTEN__
    // Only the page's copy in IndexedDB outlives the tab (web/pre.js); it reports through fizzaro_kept.
    // clang-format off
    files.keep_with([] { EM_ASM({ Module.fizzaroPersist(); }); });
    // clang-format on
    page_files = &files;
#endif
    auto url_open = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    DesktopHaptics::Vibrate vibrate;
#ifdef __EMSCRIPTEN__
    vibrate = [](const Vibration& v) {
        // clang-format off
        EM_ASM({ Module.fizzaroVibrate([$1, $2, $3, $4, $5, $6, $7].slice(0, $0)); }, static_cast<int>(v.count), v.ms[0],
               v.ms[1], v.ms[2], v.ms[3], v.ms[4], v.ms[5], v.ms[6]);
        // clang-format on
    };
#endif
    DesktopServices desktop(files, b.headless ? std::function<void(const std::string&)>{} : url_open, vibrate);
    desktop.prompts.set_scripted(b.headless);
    bool env_flash_safe = false;
    if (!flash_safe_from_env(std::getenv(kFlashSafeVariable), env_flash_safe, error)) fail(error);
    bool flash_safe = flags.flash_safe || env_flash_safe;
#ifdef __EMSCRIPTEN__
    // The system's reduced-motion setting, as a phone's accessibility settings ask for it.
    // clang-format off
    flash_safe = flash_safe || EM_ASM_INT({
                     return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
                 }) != 0;
    // clang-format on
#endif
    desktop.app.set_prefers_reduced_flashing(flash_safe);
    // With a leaderboard service its client stands in for the local stand-in, and sends from a
    // thread of its own through a Files of its own over the same folder.
    std::string board_url = flags.leaderboard;
    std::unique_ptr<HttpTransport> transport;
    std::unique_ptr<HttpFetcher> fetcher;
    std::unique_ptr<Files> board_files;
    std::unique_ptr<NetLeaderboard> board;
    auto open_board = [&desktop](const std::string& url) { desktop.url.open(url); };
#ifdef __EMSCRIPTEN__
    // The page has one thread: it sends through fetch(), a request at a time, from the frame loop.
    if (*settings::leaderboard_url && !parse_leaderboard_url(settings::leaderboard_url, board_url))
        fail(std::string("the leaderboard setting '") + excerpt(settings::leaderboard_url) +
             "' is not an http:// or https:// address; scores stay on this device");
    if (!board_url.empty()) {
        fetcher = std::make_unique<WebFetcher>();
        board = std::make_unique<NetLeaderboard>(board_url, files, *fetcher, open_board);
    }
#else
    if (!board_url.empty()) {
        std::string why;
        transport = CurlTransport::open(why);
        if (!transport) {
            fail("cannot reach the leaderboard service: " + why + "; scores stay on this device");
        } else {
            board_files = std::make_unique<Files>(files.data_dir());
            board = std::make_unique<NetLeaderboard>(board_url, *board_files, *transport, open_board);
        }
    }
#endif
    DesktopServices& d = desktop;
    Services services{d.analytics, d.adverts, board ? static_cast<Leaderboard&>(*board) : d.leaderboard,
                      d.share,     d.haptics, d.url,
                      d.prompts,   d.debug,   d.legacy,
                      d.app};
    InputState input;
    Platform pf{*b.gfx, *b.audio, input, files, *b.clock, services, assets};
    // The service knows a new player by a session that starts from no save at all.
    const bool new_player = !files.exists(kSaveFile) && !files.in_the_way(kSaveFile) &&
                            !files.exists(std::string(kSaveFile) + Files::kPreviousSuffix) &&
                            !files.exists(std::string(kLegacyStore) + ".json");
    SessionRecording rec;
    if (!flags.record.empty() &&
        !rec.start(flags.record, files.data_dir(), flags.seed, flags.scene_game, flash_safe, error))
        return fail(error);
    App app(pf, flags.seed, RoomId::room_init, flags.scene_game ? RoomId::room_game : RoomId::room_warning);
    if (b.sdl_input) b.sdl_input->on_suspend([&app] { app.save_now(); });
    SessionRecording posted;
    if (board) {
        // The session starts from the save the game has just loaded, as it would write it now (a
        // legacy store imported, or a damaged save restored, included).
        std::string json, start_save;
        write_save_json(app.game(), json);
        if (!new_player) encode_save(json, settings::save_key, start_save);
        constexpr std::size_t kInputRoom = 128u << 10;  // ten seconds of five busy fingers
        posted.start_in_memory(kInputRoom);
        board->begin_session(std::string(fz::build_id()), NetLeaderboard::new_session_id(), flags.seed,
                             std::move(start_save), kInputRoom);
    }
    return play(flags, b, app, desktop.prompts, input, rec, board.get(), posted);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The state the page exposes: the same JSON as --dump-state, or "null" before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fizzaro_state() {
    page_state = page_app ? state_text(*page_app, -1) : "null";
    return page_state.c_str();
}

// A hidden or closing page saves at once: the autosave may be ten seconds away.
// With a leaderboard service the play so far is posted with it (kept in /save at once, sent when
// it can be): a closed page never sends its last post, and the next session starts from this save.
extern "C" EMSCRIPTEN_KEEPALIVE void fizzaro_save_now() {
    if (!page_app) return;
    page_app->save_now();
    if (page_loop && page_loop->board) {
        page_loop->send_post(false);
        page_loop->board->pump();
    }
}

// Whether saving fails now (the page shows it to the player, outside the canvas).
extern "C" EMSCRIPTEN_KEEPALIVE int fizzaro_save_failing() {
    return page_app && page_app->game().save_failing ? 1 : 0;
}

// The outcome of the page's write of the folder to IndexedDB: a failure is a failed save.
extern "C" EMSCRIPTEN_KEEPALIVE void fizzaro_kept(int ok, const char* why) {
    if (page_files) page_files->kept(ok != 0, why ? why : "");
}
#endif

int main(int argc, char** argv) {
    catch_quit_signals();
    RunFlags flags;
    std::string error;
    if (!parse_run_flags(argc, argv, flags, error)) {
        std::fprintf(stderr, "fizzaro: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (flags.help) {
        std::fputs(run_flags_usage(), stdout);
        return 0;
    }
    if (flags.version) {
        std::printf("fizzaro %s\n", settings::version);
        return 0;
    }
    return run(flags);
}
