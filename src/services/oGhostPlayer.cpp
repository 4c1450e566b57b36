// oGhostPlayer: each update reads a prompt's answer, runs the gesture while the console is closed,
// opens the command prompt on a fifth finger or Control, then takes the autoplay's turn.
#include "services/oGhostPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "fizzaro_settings.h"
#include "platform/services/prompts.h"

namespace {
constexpr double kMaxCurrency = 9007199254740992.0;       // 2^53: every whole number up to it is exact
constexpr double kMinRoomSpeed = 1, kMaxRoomSpeed = 600;  // the frame step keeps real time in between
constexpr std::int64_t kSkinsCheat = 1000000000;
}  // namespace

bool loom_amount(const std::string& answer, std::int64_t& out) {
    double v = 0;
    if (!parse_number(answer, v)) return false;
    out = static_cast<std::int64_t>(std::floor(std::clamp(v, 0.0, kMaxCurrency)));
    return true;
}

bool room_speed(const std::string& answer, double& out) {
    double v = 0;
    if (!parse_number(answer, v) || !(v > 0)) return false;
    out = std::clamp(v, kMinRoomSpeed, kMaxRoomSpeed);
    return true;
}

void oGhostPlayer::create(Game&) {
    depth = kGhostDepth;
}

void oGhostPlayer::update(Game& g) {
    collect(g);
    const InputState& in = g.pf.input;
    if (access == 0) {
        gesture(g);
        if (in.pressed(Key::Control) && asking == Asking::nothing) {
            ask(g, Asking::code);
            command_after_code = true;
        }
    }
    if (access == 1 && asking == Asking::nothing && (in.pointer[4].pressed || in.pressed(Key::Control)))
        ask(g, Asking::command);
    autoplay(g);
}

void oGhostPlayer::ask(Game& g, Asking what) {
    Prompts& p = g.pf.services.prompts;
    switch (what) {
        case Asking::loom:
            prompt = p.ask_number("HOW MUCH?", 0);
            break;
        case Asking::rspeed:
            prompt = p.ask_number("Room speed", 60);
            break;
        default:
            prompt = p.ask_text(hellomsg, "");
            break;
    }
    asking = what;
    command_after_code = false;
}

// NOTE: prompts answer in a later frame, so one prompt at a time is kept in flight.
void oGhostPlayer::collect(Game& g) {
    if (asking == Asking::nothing) return;
    std::string text;
    bool ok = false;
    if (!g.pf.services.prompts.answer(prompt, text, ok)) return;
    const Asking what = asking;
    asking = Asking::nothing;
    if (ok) answered(g, what, text);  // a dismissed prompt changes nothing
    command_after_code = false;
}

void oGhostPlayer::answered(Game& g, Asking what, const std::string& text) {
    switch (what) {
        case Asking::code:
            if (text != settings::access_code) return;
            access = 1;
            step = 0;
            count = 0;
            // The Control press that opened the console asks for a command at once.
            if (command_after_code) ask(g, Asking::command);
            return;
        case Asking::command:
            command(g, text);
            return;
        case Asking::loom: {
            std::int64_t v = 0;
            if (loom_amount(text, v)) g.rizadozeza = v;
            return;
        }
        case Asking::rspeed: {
            double fps = 0;
            if (room_speed(text, fps)) g.pf.clock.set_target_fps(fps);
            return;
        }
        case Asking::nothing:
            return;
    }
}

void oGhostPlayer::command(Game& g, const std::string& text) {
    if (text == "play") {
        play = 1;
        g.rizadozeza = 0;
    } else if (text == "exit") {
        access = 0;
        play = 0;
    } else if (text == "loom") {
        ask(g, Asking::loom);
    } else if (text == "skins") {
        g.totalgot = g.totalspend = g.totalclicks = kSkinsCheat;
        g.totaltime = static_cast<double>(kSkinsCheat);
        g.shared = 1;
    } else if (text == "restart") {
        g.pf.services.app.restart();
    } else if (text == "rspeed") {
        ask(g, Asking::rspeed);
    }
}
