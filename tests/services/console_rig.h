// ConsoleRig: the game scene with the console's entity at hand, fingers placed by fractions of the
// screen, and scripted answers for the prompts the console asks.
#pragma once
#include <string>

#include "fizzaro_settings.h"
#include "screens/screen_rig.h"
#include "services/oGhostPlayer.h"

struct ConsoleRig : ScreenRig {
    oGhostPlayer& ghost() { return scene().one<oGhostPlayer>(); }
    DesktopPrompts& prompts() { return hp.desktop.prompts; }
    std::size_t asked() { return prompts().history().size(); }
    void answer(const std::string& text) { prompts().queue_answer(text); }

    // Holds pointer p at (fx·W, fy·H), pressed only in the first frame it lands.
    void hold(int p, double fx, double fy) {
        auto& ptr = hp.input.pointer[static_cast<std::size_t>(p)];
        ptr.pressed = !ptr.held;
        ptr.held = true;
        ptr.x = fx * g().w;
        ptr.y = fy * g().h;
    }
    void lift(int p) { hp.input.pointer[static_cast<std::size_t>(p)].held = false; }
    // Frames with both fingers kept where they are.
    void keep(int n) {
        for (int i = 0; i < n; ++i) {
            for (int p : {0, 1}) {
                auto& ptr = hp.input.pointer[static_cast<std::size_t>(p)];
                ptr.pressed = false;
            }
            frame();
        }
    }
    // Fingers on the middle of step s's zones (s 0..3), kept `seconds` long.
    void hold_step(int s, double seconds) {
        const GestureStep& st = kGesture[static_cast<std::size_t>(s)];
        auto mid = [](double a, double b) { return (std::max(a, 0.0) + std::min(b, 1.0)) / 2; };
        hold(0, mid(st.p0.x0, st.p0.x1), mid(st.p0.y0, st.p0.y1));
        hold(1, mid(st.p1.x0, st.p1.x1), mid(st.p1.y0, st.p1.y1));
        keep(static_cast<int>(seconds * 60));
    }
    // Control, the right code and then `command` at the command prompt that follows.
    void open_console(const std::string& command = "") {
        answer(settings::access_code);
        if (!command.empty()) answer(command);
        key(Key::Control);
        frames(4);
    }
    void run_command(const std::string& command) {
        answer(command);
        key(Key::Control);
        frames(3);
    }
};
