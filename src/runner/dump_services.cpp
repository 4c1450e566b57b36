// The services' blocks of the state dump.
#include "runner/dump_services.h"

#include "core/game.h"
#include "services/oGhostPlayer.h"
#include "services/oShadow.h"

// Reads the room's first oShadow and first oGhostPlayer. The advert figure comes from the services
// but sits in the oShadow block, so it is absent without an oShadow, while debug_overlay is
// written on every call.
void dump_services(Game& g, nlohmann::json& out) {
    Scene& sc = g.room();
    if (const oShadow* s = sc.first<oShadow>())
        out["oShadow"] = {{"t", s->t},        {"ad", s->ad},       {"adarm", s->adarm},
                          {"wait", s->wait},  {"waitt", s->waitt}, {"adverts", g.pf.services.adverts.shown()},
                          {"share", s->share}};
    if (const oGhostPlayer* p = sc.first<oGhostPlayer>())
        out["oGhostPlayer"] = {{"step", p->step}, {"count", p->count}, {"access", p->access}, {"play", p->play}};
    out["debug_overlay"] = g.pf.services.debug.shown();
}
