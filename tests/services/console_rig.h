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
    // Where the fingers go for each step of the gesture: pointers 0 and 1 just inside the inner
    // corner of the zones the design gives (0: top left and bottom left fifths; 1: top right, and
    // right side below the top fifth; 2: top left and bottom right; 3: the tenths in the left corners).
    struct Place {
        double x0, y0, x1, y1;
    };
    static constexpr Place kInside[4] = {
        {0.18, 0.18, 0.18, 0.82}, {0.82, 0.18, 0.82, 0.22}, {0.18, 0.18, 0.82, 0.82}, {0.08, 0.08, 0.08, 0.92}};
    // Fingers in step s's zones (s 0..3), kept `seconds` long.
    void hold_step(int s, double seconds) {
        const Place& at = kInside[s];
        hold(0, at.x0, at.y0);
        hold(1, at.x1, at.y1);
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
