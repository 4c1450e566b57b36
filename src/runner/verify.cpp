// verify_session: the replay of a posted session. It runs frames exactly as the headless runner
// does (runner/main.cpp's loop: input, clock, answers, frame), on the test backends of
// platform/headless.h, in a folder of its own that nothing else knows of.
#include "runner/verify.h"

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "build_id.h"
#include "core/startup/app.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "platform/debug_log.h"
#include "platform/headless.h"
#include "platform/input/script.h"
#include "runner/verify_hook.h"
#include "services/oGhostPlayer.h"

namespace fz {
namespace {

using Outcome = VerifyResult::Outcome;

// The replay's folder: made fresh under the system's temp directory, removed with everything the
// game wrote into it.
class PrivateFolder {
  public:
    // mkdtemp replaces the X's in the pattern in place, and path_ is set only when it succeeds. An
    // empty path() is therefore the one sign of failure, which verify_session checks before using
    // the folder.
    PrivateFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fizzaro-verify-XXXXXX").string();
        if (ec) return;
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other owner still uses
    // it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// NOTE: the folder is thrown away after the replay, so its saves need not reach the disk: without
// the flushes an hour of autosaves costs nothing.
class UnflushedCalls final : public FileCalls {
  public:
    // Zero is fsync's success value, so the caller carries on as if the data had been flushed.
    int fsync(int) override { return 0; }
};

// Result for a claim turned down before any frame runs: score 0 and no end save.
VerifyResult refused(Outcome why, std::string reason) {
    return {why, 0, {}, std::move(reason)};
}

// The save file the game would write now.
std::string save_text_now(Game& g) {
    std::string json, out;
    write_save_json(g, json);
    encode_save(json, settings::save_key, out);
    return out;
}

// False when the scene holds no oGhostPlayer, as well as when its access is not 1.
bool console_open(App& app) {
    const oGhostPlayer* ghost = app.scene().first<oGhostPlayer>();
    return ghost && ghost->access == 1;
}

}  // namespace

std::string_view build_id() {
    return fz_generated::build_id;
}

// Passes an empty function, which the full overload tests before calling.
VerifyResult verify_session(const VerifyClaim& claim, const VerifyLimits& limits) {
    return verify_session(claim, limits, {});
}

VerifyResult verify_session(const VerifyClaim& claim, const VerifyLimits& limits,
                            const std::function<void(App&)>& at_end) {
    // The checks run from cheap to costly: build, frame count and script size are settled before
    // the script is parsed, and the folder and platform are made only for a claim that passes them
    // all.
    if (claim.build != build_id())
        return refused(Outcome::UnknownBuild, "the session was played on build '" + excerpt(claim.build) +
                                                  "', this is " + std::string(build_id()));
    if (claim.frames < 0) return refused(Outcome::BadInput, "the frame count is negative");
    if (claim.frames > limits.max_frames)
        return refused(Outcome::TooLong, std::to_string(claim.frames) + " frames, more than the " +
                                             std::to_string(limits.max_frames) + " a replay may run");
    if (claim.input.size() > limits.max_input_bytes)
        return refused(Outcome::TooLong, "an input script of " + std::to_string(claim.input.size()) +
                                             " bytes, more than the " + std::to_string(limits.max_input_bytes) +
                                             " a replay may read");
    ScriptInput script;
    std::string error;
    if (!script.parse(claim.input, error)) return refused(Outcome::BadInput, error);
    // An empty start save means a new player and skips this check; any other must decode, parse
    // and pass its check.
    if (!claim.start_save.empty()) {
        const auto text = decode_save(claim.start_save, settings::save_key);
        const auto map = text ? parse_save(*text) : std::nullopt;
        if (!map || !save_check_holds(*text, *map)) return refused(Outcome::BadInput, "the start save cannot be read");
    }

    // Declared ahead of the platform and the app, so it is destroyed after both and the folder
    // outlives everything that writes into it.
    PrivateFolder folder;
    if (folder.path().empty()) return refused(Outcome::UnknownBuild, "this machine has no temp folder to replay in");
    HeadlessPlatform hp(folder.path(), settings::asset_dir);
    if (!hp.assets_loaded())
        return refused(Outcome::UnknownBuild, "this build cannot replay here: " + hp.asset_error());
    UnflushedCalls calls;
    hp.files.use_calls(calls);
    hp.gfx.keep_last_frame_only(true);
    // The save is in place before the App is constructed, so the game finds it whenever it loads.
    if (!claim.start_save.empty() && !hp.files.replace_atomic(kSaveFile, claim.start_save))
        return refused(Outcome::UnknownBuild, "this machine cannot write the replay's save: " + hp.files.last_error());

    bool console = false;
    int64_t frames_run = 0;
    struct Quiet {  // the game's load log, once per replay, is not the verifier's to print
        // This initializer runs before the constructor's body, so it keeps the earlier setting for
        // the destructor to restore on every way out.
        bool was = debug_log_off();
        Quiet() { debug_log_off() = true; }
        ~Quiet() { debug_log_off() = was; }
    } quiet;
    {
        App app(hp.platform(), claim.seed, RoomId::room_init, RoomId::room_warning);
        for (int64_t frame = 0; frame < claim.frames && !app.ended(); ++frame) {
            hp.input.begin_frame();
            // poll takes an int, so a frame number past INT_MAX is held at INT_MAX instead of
            // wrapping negative.
            script.poll(static_cast<int>(std::min<int64_t>(frame, INT_MAX)), hp.input);
            double fps = 0;
            std::int64_t micros = 0;
            if (script.clock(fps, micros)) hp.clock.set_measured(fps, micros);
            // Queues every answer the script has ready before the frame that may ask for them.
            for (std::string answer; script.next_answer(answer);) hp.desktop.prompts.queue_answer(answer);
            app.frame();
            // Once true it stays true, so a console opened and closed again mid-session still
            // counts.
            console = console || console_open(app);
            ++frames_run;
        }
        // Runs before the score and save are read, so whatever the callback changes in the game
        // shows in the result.
        if (at_end) at_end(app);
        VerifyResult r{Outcome::Verified, app.game().rizadozeza, save_text_now(app.game()), {}};
        // The first matching case wins: console, then early end, then score. If 600 frames are
        // claimed and the game ends after 450, the outcome is Differs even when the scores agree;
        // ending exactly on frame 600 leaves the score to decide.
        if (console) {
            r.outcome = Outcome::Console;
            r.reason = "the session opened the developer console";
        } else if (frames_run < claim.frames) {
            r.outcome = Outcome::Differs;
            r.reason =
                "the game ended after " + std::to_string(frames_run) + " frames, not " + std::to_string(claim.frames);
        } else if (r.score != claim.score) {
            r.outcome = Outcome::Differs;
            r.reason = "the replay holds " + std::to_string(r.score) + ", not " + std::to_string(claim.score);
        }
        return r;
    }
}

}  // namespace fz
