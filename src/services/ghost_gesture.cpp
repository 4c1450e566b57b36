// The access gesture: pointers 0 and 1 held in each step's two zones for longer than its hold.
// Step 0 starts over whenever the fingers are not both in place; later steps pause while a held
// finger is outside its zone, and fall back to step 0 when either finger lifts, so the fingers
// must slide from zone to zone.
#include "core/game.h"
#include "services/oGhostPlayer.h"

namespace {
bool inside(const Game& g, const Pointer& p, const GestureZone& z) {
    const double x = p.x / g.w, y = p.y / g.h;
    return p.held && x > z.x0 && x < z.x1 && y > z.y0 && y < z.y1;
}
}  // namespace

void oGhostPlayer::gesture(Game& g) {
    const auto& ptr = g.pf.input.pointer;
    const GestureStep& st = kGesture[static_cast<std::size_t>(step)];
    const bool placed = inside(g, ptr[0], st.p0) && inside(g, ptr[1], st.p1);
    if (step == 0) {
        count = placed ? count + g.t / 60 : 0;
    } else if (!ptr[0].held || !ptr[1].held) {
        step = 0;
        count = 0;
        return;
    } else if (placed) {
        count += g.t / 60;
    }
    if (count <= st.hold) return;
    if (step < 3) {
        step += 1;
        count = 0;
        g.pf.audio.play(g.assets.sound("sndTip"), false);
    } else if (asking == Asking::nothing) {
        // Asked again in each update while the fingers stay after a wrong code.
        ask(g, Asking::code);
    }
}
