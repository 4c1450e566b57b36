// The state dump: the frame, the metrics, every persisted value of the game-wide record, the
// entities by kind, the sounds playing and the analytics sent, then each subsystem's own fields.
#include "runner/dump.h"

#include <string>
#include <vector>

#include "core/game.h"

using nlohmann::json;

namespace {

void persisted(const Game& g, json& out) {
    out["rizadozeza"] = g.rizadozeza;
    out["sound"] = g.sound;
    out["haptic"] = g.haptic;
    out["warning"] = g.warning;
    out["meme"] = g.meme;
    out["skinu"] = g.skinu;
    out["skin"] = g.skin;
    out["totaltime"] = g.totaltime;
    out["totalclicks"] = g.totalclicks;
    out["totalgot"] = g.totalgot;
    out["totalspend"] = g.totalspend;
    out["shared"] = g.shared;
    out["insta"] = g.insta;
}

json entity_counts(const Scene* scene) {
    json out = json::object();
    if (!scene) return out;
    for (std::size_t k = 0; k < kKindCount; ++k)
        if (const int n = scene->count_kind(static_cast<Kind>(k))) out[kKindNames[k]] = n;
    return out;
}

json analytics_sent(const Analytics& a) {
    json out = json::array();
    for (const Analytics::Sent& s : a.sent()) {
        if (s.kind == "screen")
            out.push_back({{"kind", s.kind}, {"name", s.name}});
        else
            out.push_back({{"kind", s.kind}, {"category", s.name}, {"action", s.action}});
    }
    return out;
}

}  // namespace

json dump_state(Game& g, int frame) {
    json out;
    out["scene"] = room_name(g.scene ? g.scene->id() : RoomId::none);
    out["frame"] = frame;
    out["t"] = g.t;
    out["w"] = g.w;
    out["h"] = g.h;
    out["s"] = g.s;
    persisted(g, out);
    out["entities"] = entity_counts(g.scene);
    std::vector<std::string> names;
    g.pf.audio.playing_names(names);
    out["sounds"] = names;
    out["analytics"] = analytics_sent(g.pf.services.analytics);
    dump_game_fields(g, out);
    return out;
}
