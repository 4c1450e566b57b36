// The desktop stand-ins: analytics lines, the local leaderboard file, the share copy, the legacy
// store file. Every file goes through Files, so writes are atomic like the save file's.
#include "platform/services/desktop.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/files/json_text.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

using nlohmann::json;

// ---- analytics ----

void DesktopAnalytics::start(const std::string& property_id) {
    property_ = property_id;
    append(json{{"kind", "start"}, {"property", property_id}});
}

void DesktopAnalytics::screen_view(const std::string& name) {
    sent_.push_back({"screen", name, ""});
    append(json{{"kind", "screen"}, {"name", name}});
}

void DesktopAnalytics::event(const std::string& category, const std::string& action) {
    sent_.push_back({"event", category, action});
    append(json{{"kind", "event"}, {"category", category}, {"action", action}});
}

void DesktopAnalytics::append(const nlohmann::json& line) {
    // NOTE: an append, not a replace: the log only grows, and a torn last line is harmless. One
    // write of the whole line, never through a link, never into a FIFO.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
    if (files_.append(kFile, text) || failing_) return;
    failing_ = true;  // said once: an analytics line is not worth a line on every screen change
    std::fprintf(stderr, "fizzaro: cannot record analytics (%s); screen views and events are not kept\n",
                 files_.last_error().c_str());
}

// ---- leaderboard ----

DesktopLeaderboard::DesktopLeaderboard(Files& files) : files_(files) {
    files_.discard_temp("leaderboard.json");  // a write cut short by a kill
    text_.reserve(256);                       // a board or two: room enough that a post never grows it
    const auto text = files_.read("leaderboard.json");
    if (!text) return;
    const json j = json::parse(*text, nullptr, false);
    if (!j.is_object()) return;
    if (j.contains("signed_in") && j["signed_in"].is_boolean()) signed_in_ = j["signed_in"].get<bool>();
    if (j.contains("scores") && j["scores"].is_object())
        for (const auto& [board, score] : j["scores"].items())  // in the file's order: by name
            if (score.is_number()) scores_[board] = score.get<double>();
}

void DesktopLeaderboard::sign_in() {
    if (signed_in_) return;
    signed_in_ = true;
    save();
}

void DesktopLeaderboard::post_score(std::string_view board_id, double score) {
    if (!signed_in_) return;  // a phone's service drops posts from a player who is not signed in
    auto at = scores_.find(board_id);
    if (at == scores_.end()) at = scores_.emplace(board_id, score).first;
    at->second = score;
    posts_.push_back({at->first, score});
    save();
}

// Written by hand into a kept text, as nlohmann::json would indent it, so an autosave's post
// allocates nothing once the text has its room.
void DesktopLeaderboard::save() {
    text_.clear();
    text_.append("{\n  \"scores\": {");
    const char* between = "\n    ";
    for (const auto& [board, score] : scores_) {
        text_.append(between);
        append_json_string(text_, board);
        text_.append(": ");
        append_json_number(text_, score);
        between = ",\n    ";
    }
    text_.append(scores_.empty() ? "}" : "\n  }");
    text_.append(signed_in_ ? ",\n  \"signed_in\": true\n}\n" : ",\n  \"signed_in\": false\n}\n");
    if (files_.replace_atomic("leaderboard.json", text_)) return;
    if (failing_) return;
    failing_ = true;  // said once; the scores stay in memory and the next post tries again
    std::fprintf(stderr, "fizzaro: cannot write the leaderboard %s (%s)\n", files_.path("leaderboard.json").c_str(),
                 files_.last_error().c_str());
}

// ---- share sheet ----

void DesktopShareSheet::prepare() {
    pending_ = Share{};
    completed_ = false;
}

void DesktopShareSheet::launch() {
    Share s = pending_;
    s.anchor_x = anchor_x_;
    s.anchor_y = anchor_y_;
    if (!s.image.empty()) {
        // The game names the file inside its data directory; a full path is taken as it is.
        // Only a regular file is read: a FIFO there would hold the share press forever.
        const auto bytes = Files::read_file(s.image.front() == '/' ? s.image : files_.path(s.image));
        s.image_copied = bytes && !bytes->empty() && files_.replace_atomic(kCopyName, *bytes);
#ifdef __EMSCRIPTEN__
        // The browser's share sheet where it can share files, else a download (web/phone.js).
        if (s.image_copied)
            // clang-format off
            EM_ASM({ Module.fizzaroShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
                   files_.path(kCopyName).c_str(), s.text.c_str(), s.link.c_str());
            // clang-format on
#endif
    }
    shares_.push_back(std::move(s));
    completed_ = true;
}

// ---- haptics ----

void DesktopHaptics::play(int effect) {
    played_.push_back(effect);
    if (!vibrate_) return;
    vibrate_(vibration_for(effect));
    buzzing_ = true;
}

void DesktopHaptics::stop_all() {
    ++stops_;
    if (vibrate_ && buzzing_) vibrate_(Vibration{});
    buzzing_ = false;
}

// ---- URL opener ----

void DesktopUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    if (open_fn_) open_fn_(url);
}

// ---- legacy store ----

std::optional<std::map<std::string, double>> DesktopLegacyStore::open(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const std::string file = name + ".json";
    if (!files_.exists(file) && !files_.in_the_way(file)) return std::nullopt;  // no store: nothing to say
    const auto text = files_.read(file);
    auto store = text ? parse(*text) : std::nullopt;
    if (store) return store;
    // NOTE: the save made after this start would make the store be passed over for good: a store
    // that cannot be read is kept aside and said, so the player's old progress is not lost unseen.
    std::string why;
    const std::string path = files_.path(file);
    if (const auto aside = files_.move_aside(file, why))
        std::fprintf(stderr, "fizzaro: the old game's store %s cannot be read; kept as %s, nothing imported from it\n",
                     path.c_str(), aside->c_str());
    else
        std::fprintf(stderr,
                     "fizzaro: the old game's store %s cannot be read nor moved aside (%s); nothing imported from it\n",
                     path.c_str(), why.c_str());
    return std::nullopt;
}

std::optional<std::map<std::string, double>> DesktopLegacyStore::parse(std::string_view text) {
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    std::map<std::string, double> out;
    for (const auto& [k, v] : j.items())
        if (v.is_number()) out[k] = v.get<double>();  // other members read as missing
    return out;
}
