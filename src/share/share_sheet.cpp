// The share and its follow-up: share_my_swagity writes "share.png" and launches the share sheet;
// oShadow's update then watches the launched share (track_share). On Android the sheet reports
// nothing reliable, so the game counts the share as done until the next press; elsewhere it asks
// the sheet once, in the first update after the launch.
#include <array>
#include <cstdio>

#include "core/game.h"
#include "economy/analytics.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "screens/oUI.h"
#include "services/oShadow.h"
#include "share/share.h"
#include "share/take_shot.h"

namespace {

// Activity names by code, from -1.
constexpr std::array<std::string_view, 15> kActivityNames{{
    "None",
    "Facebook",
    "Twitter",
    "Weibo",
    "Message",
    "Mail",
    "Print",
    "Copy",
    "Assign to contact",
    "Save",
    "Reading list",
    "Flickr",
    "Vimeo",
    "Tencent Weibo",
    "Airdrop",
}};

// The popover anchor: the share button's centre on the fully shown page, halved on the tablets
// of device class 3.
Point2 share_anchor(Game& g) {
    const double s1 = 0.8 * g.w / g.assets.sprite("sPolaroid").w;
    if (g.pf.services.app.device_class() == 3) return {g.w / 4.0 + 55 * s1, g.h / 4.0 + 80 * s1};
    return {g.w / 2.0 + 110 * s1, g.h / 2.0 + 160 * s1};
}

// "share.png" written anew from the picture (composed first when there is none), replacing the old
// one whole as the save is: a kill while it is written leaves the old picture, never none. False,
// with one line on stderr, when it could not be written; the old picture then stays.
bool write_share_file(Game& g, oUI& ui) {
    Files& files = g.pf.files;
    Renderer& gfx = g.pf.gfx;
    if (!gfx.surface_exists(ui.share_page.surf)) take_shot(g);
    std::string png;
    png.reserve(1u << 20);
    if (gfx.surface_png(ui.share_page.surf, png) && files.replace_atomic(kShareFile, png)) return true;
    std::fprintf(stderr, "fizzaro: cannot write the share picture %s (%s); nothing was shared\n",
                 files.path(kShareFile).c_str(), png.empty() ? "no picture" : files.last_error().c_str());
    return false;
}

}  // namespace

std::string_view share_activity_name(int code, std::string_view sheet_name) {
    if (code == -2) return sheet_name;
    if (code < -1 || code > 13) return "---";
    return kActivityNames[static_cast<std::size_t>(code + 1)];
}

void share_my_swagity(Game& g, oUI& ui) {
    Services& sv = g.pf.services;
    const Point2 anchor = share_anchor(g);
    sv.share.set_anchor(anchor.x, anchor.y);
    if (!write_share_file(g, ui)) return;
    const bool android = sv.app.os() == OsKind::android;
    const std::string_view text = kShareTexts[static_cast<std::size_t>(g.rng.irandom(9))];
    sv.share.prepare();
    sv.share.add_text(std::string(text));
    sv.share.add_image(kShareFile);  // named inside the app's file area, where it was written
    sv.share.add_link(android ? settings::store_link_android : settings::store_link_ios);
    sv.share.launch();
    send_event(g, Event::share_opened);
    if (oShadow* shadow = g.room().first<oShadow>()) shadow->share = 1;
}

void track_share(Game& g, oShadow& shadow) {
    Services& sv = g.pf.services;
    const OsKind os = sv.app.os();
    if (os == OsKind::android) {
        if (g.pf.input.pointer[0].pressed) shadow.share = 0;
        if (shadow.share == 1) {
            g.shared = 1;
            save(g);
        }
        return;
    }
    if (shadow.share != 1) return;
    shadow.share = 0;
    if (!sv.share.completed()) return;
    const std::string name = sv.share.activity_name();
    send_event(g, Event::share_done, share_activity_name(sv.share.activity_code(), name));
    // NOTE: the desktop build is neither phone; a completed share counts for it as on iOS, whose
    // autosave picks it up, but at once: otherwise one skin could never be unlocked here.
    if (os == OsKind::desktop) {
        g.shared = 1;
        save(g);
    }
}
