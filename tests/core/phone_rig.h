// PhoneRig: a GameRig whose platform says it is a phone (iOS or Android, of a device class), with
// every other part the headless one; started in the game scene past its opening fade.
#pragma once
#include "core/game_rig.h"

struct PhoneApp final : AppControl {
    PhoneApp(OsKind kind, int device) : kind_(kind), device_(device) {}
    OsKind os() const override { return kind_; }
    int device_class() const override { return device_; }
    void end() override {}
    void restart() override {}
    bool end_requested() const override { return false; }
    bool restart_requested() const override { return false; }
    void clear_restart() override {}

  private:
    OsKind kind_;
    int device_;
};

struct PhoneRig : GameRig {
    explicit PhoneRig(OsKind kind, int device_class = 0) : phone(kind, device_class) {
        start();
        frames(40);
    }
    Platform& platform() override { return pf; }
    // Press pointer 0 at (x, y) for one frame and let it go.
    void tap(double x, double y) {
        press(0, x, y);
        frame();
        hp.input.pointer[0].held = false;
    }

    PhoneApp phone;
    DesktopServices& d = hp.desktop;
    Services sv{d.analytics, d.adverts, d.leaderboard, d.share, d.haptics, d.url, d.prompts, d.debug, d.legacy, phone};
    Platform pf{hp.gfx, hp.audio, hp.input, hp.files, hp.clock, sv, hp.assets};
};
