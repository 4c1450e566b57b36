// The state dump: the frame, the metrics, every persisted value of the game-wide record, the
// entities by kind, the sounds playing and the analytics sent, then each subsystem's own fields.
#include "runner/dump.h"

#include <string>
#include <vector>

#include "core/game.h"

using nlohmann::json;

namespace {

// Each persisted row under its name: a value, or an array of them.
void persisted(const Game& g, json& out) {
    each_persisted(g, [&](const PersistedRow& row, const auto& value, int i, double) {
        if (row.count == 1)
            out[row.name] = value;
        else
            out[row.name][static_cast<std::size_t>(i)] = value;
    });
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
    // NOTE: only when on, so that a run without the mode dumps exactly what it always did.
    if (g.flash_safe) out["flash_safe"] = true;
    if (g.save_failing) out["save_failing"] = true;
    persisted(g, out);
    out["entities"] = entity_counts(g.scene);
    std::vector<std::string> names;
    g.pf.audio.playing_names(names);
    out["sounds"] = names;
    out["analytics"] = analytics_sent(g.pf.services.analytics);
    dump_game_fields(g, out);
    return out;
}
