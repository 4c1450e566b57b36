// Start-up steps, in their required order. Circles are always 64-sided in our renderer; double-tap
// emulation and power saving are switched off through the platform (the desktop only records it).
#include "core/startup/init.h"

#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "share/share.h"

void init(Game& g) {
    Services& sv = g.pf.services;
    sv.app.set_double_tap_emulation(false);
    sv.app.set_power_saving(false);
    const bool android = sv.app.os() == OsKind::android;
    sv.analytics.start(android ? settings::analytics_id_android : settings::analytics_id_ios);
    send_screen(g, android ? Screen::hello_android : Screen::hello_ios);
    load(g);
    g.pf.files.discard_temp(kShareFile);  // a share picture cut short by a kill; the old one is whole
    // The system's accessibility setting, or the player's own choice on the warning screen.
    g.flash_safe = sv.app.prefers_reduced_flashing() || g.flashsafe == 1;
    compute_metrics(g);
    g.ZOQfont = &g.assets.font("ZOQfont");
    g.ZOQsmallfont = &g.assets.font("ZOQsmallfont");
    g.ZOQsharefont = &g.assets.font("ZOQsharefont");
    g.fontImpact = &g.assets.font("fontImpact");
    g.pathText = g.assets.path("pathText");
    g.pathText.scale_about_centre(2 * g.s, 2 * g.s);
    // The window, the frame buffer and the rooms' sizes follow W x H (rooms: room_size()).
    g.pf.gfx.resize(g.w, g.h);
}
