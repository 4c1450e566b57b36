// Save and load of "YOLO". The key comes from the generated settings header and is never logged;
// the deciphered text (which holds no secret) goes to the debug log when it is loaded.
#include "economy/save.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "fizzaro_settings.h"
#include "frenzy/oZOQ.h"
#include "platform/debug_log.h"
#include "platform/files/json_text.h"

namespace {

// A real save is a few kilobytes; anything near this size is not one, and is refused unread.
constexpr std::size_t kSaveReadCap = 256u << 10;

// The persisted currency and totals stay whole numbers a double holds exactly (2^53).
constexpr double kMaxCount = 9007199254740992.0;

std::int64_t count_of(double v) {
    if (!(v > 0)) return 0;  // also NaN
    return static_cast<std::int64_t>(std::floor(std::min(v, kMaxCount)));
}
int flag_of(double v) { return v >= 0.5 && v < 1.5 ? 1 : 0; }
int skin_of(double v) { return v >= 0 && v <= 8 ? static_cast<int>(v) : 0; }
double seconds_of(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// The meme counts of the earlier release's twelve memes, moved to the current fifteen (-1: new).
constexpr std::array<int, 15> kLegacyMemeFrom{0, 1, 2, 3, 4, -1, 5, 6, 7, 8, -1, 9, -1, 10, 11};

int live_skin(Game& g) {
    if (g.scene && g.scene->id() == RoomId::room_game)
        if (auto* z = g.scene->first<oZOQ>()) return z->skin;
    return g.skin;
}

// Moves whatever sits where the save belongs to "YOLO.unreadableN" (never deleted), so that the
// player's unreadable file survives and the next save can take its place. The name it got, or none
// when it could not be moved (`why` then says why).
std::optional<std::string> move_aside(Files& files, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = files.path(kSaveFile);
    for (int i = 1; i < 1000; ++i) {
        fs::path aside = p;
        aside += ".unreadable" + std::to_string(i);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(p, aside, ec);
        if (ec) break;
        return aside.filename().string();
    }
    why = ec ? ec.message() : "every unreadableN name is taken";
    return std::nullopt;
}

// A directory or other non-file that appeared in the save's place since the start is moved aside.
bool clear_the_way(Files& files, std::string& why) {
    return !files.in_the_way(kSaveFile) || move_aside(files, why).has_value();
}

bool something_in_place(const Files& files) {
    return files.in_the_way(kSaveFile) || files.exists(kSaveFile);
}

// An unreadable save is kept aside before anything can overwrite it; the game starts from defaults.
void set_aside_unreadable(Game& g) {
    Files& files = g.pf.files;
    std::string why;
    if (const auto aside = move_aside(files, why)) {
        std::fprintf(stderr, "fizzaro: the save file %s cannot be read; kept as %s, starting from defaults\n",
                     files.path(kSaveFile).c_str(), aside->c_str());
        return;
    }
    g.save_blocked = true;
    std::fprintf(stderr, "fizzaro: the save file %s cannot be read nor moved aside (%s); the game will not save over it\n",
                 files.path(kSaveFile).c_str(), why.c_str());
}

// The first failure is said once, and so is the first save that works after it.
void report(Game& g, bool ok, const std::string& why) {
    if (!ok && !g.save_failing)
        std::fprintf(stderr, "fizzaro: cannot save the game in %s (%s); the last good save is kept\n",
                     g.pf.files.path(kSaveFile).c_str(), why.c_str());
    else if (ok && g.save_failing)
        std::fprintf(stderr, "fizzaro: saving works again (%s)\n", g.pf.files.path(kSaveFile).c_str());
    g.save_failing = !ok;
}

// A row's member in the save file: its name, with the index for an array's elements.
std::string member(const PersistedRow& row, int i) {
    return row.count == 1 ? std::string(row.name) : row.name + std::to_string(i);
}

// A value read from a file, made valid by its row's rule.
double kept(PersistRule rule, double v, double dflt) {
    switch (rule) {
        case PersistRule::count: return static_cast<double>(count_of(v));
        case PersistRule::flag: return flag_of(v);
        case PersistRule::unlock: return std::max(flag_of(v), flag_of(dflt));
        case PersistRule::skin: return skin_of(v);
        case PersistRule::seconds: return seconds_of(v);
    }
    return 0;
}

// Reads every row of `m` (or only the legacy store's rows) over the current values.
void read_rows(Game& g, const SaveMap& m, bool legacy_only) {
    each_persisted(g, [&](const PersistedRow& row, auto& value, int i, double dflt) {
        if (legacy_only && !row.legacy) return;
        using T = std::remove_reference_t<decltype(value)>;
        value = static_cast<T>(kept(row.rule, load_key(m, member(row, i)), dflt));
    });
}

void move_legacy_memes(Game& g) {
    const auto old = g.meme;  // every old count is read before any is overwritten
    for (std::size_t i = 0; i < kLegacyMemeFrom.size(); ++i)
        g.meme[i] = kLegacyMemeFrom[i] < 0 ? 0 : old[static_cast<std::size_t>(kLegacyMemeFrom[i])];
}

// Room for the longest save text: 38 members, each name under 12 characters with a value of at
// most 24. The buffers are reserved once, so a save never grows them as numbers get longer.
constexpr std::size_t kJsonReserve = 2048;
constexpr std::size_t kFileReserve = 4 * kJsonReserve;  // a code of up to three digits and a newline

// The save file's text of the current state, into the game's reused buffers; then written.
bool write_save(Game& g) {
    g.save_text.clear();
    g.save_text.reserve(kJsonReserve);
    write_save_json(g, g.save_text);
    g.save_file.clear();
    g.save_file.reserve(kFileReserve);
    encode_save(g.save_text, settings::save_key, g.save_file);
    return g.pf.files.replace_atomic(kSaveFile, g.save_file);
}

}  // namespace

void set_defaults(Game& g) {
    each_persisted(g, [](const PersistedRow&, auto& value, int, double dflt) {
        value = static_cast<std::remove_reference_t<decltype(value)>>(dflt);
    });
}

double load_key(const SaveMap& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? 0.0 : it->second;
}

std::string cipher(std::string_view text, std::string_view key) {
    std::string out(text);
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(key[i % key.size()]));
    return out;
}

void encode_save(std::string_view text, std::string_view key, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = static_cast<unsigned char>(text[i]);
        if (!key.empty()) code ^= static_cast<unsigned char>(key[i % key.size()]);
        append_json_number(out, code);
        out.push_back('\n');
    }
}

bool encrypt(Files& files, std::string_view file, std::string_view text, std::string_view key) {
    std::string out;
    encode_save(text, key, out);
    return files.replace_atomic(file, out);
}

std::optional<std::string> decrypt(const Files& files, std::string_view file, std::string_view key) {
    const auto text = files.read(file, kSaveReadCap);
    return text ? decode_save(*text, key) : std::nullopt;
}

std::optional<std::string> decode_save(std::string_view file_text, std::string_view key) {
    const auto codes = Files::parse_numbers(file_text);
    if (!codes) return std::nullopt;
    std::string coded;
    coded.reserve(codes->size());
    for (double v : *codes) {
        if (!(v >= 0 && v <= 127) || v != std::floor(v)) return std::nullopt;  // not our cipher
        coded.push_back(static_cast<char>(static_cast<int>(v)));
    }
    return cipher(coded, key);
}

void write_save_json(Game& g, std::string& out) {
    // The members in the order of the save table; names need no escaping.
    const int skin_now = live_skin(g);
    out.push_back('{');
    each_persisted(std::as_const(g), [&](const PersistedRow& row, const auto& value, int i, double) {
        out.push_back('"');
        out.append(row.name);
        if (row.count != 1) append_json_number(out, i);
        out.append("\":");
        // NOTE: the skin worn in the game scene is oZOQ's; the record's catches up when it ends.
        if (std::string_view(row.name) == "skin") append_json_number(out, skin_now);
        else append_json_number(out, value);
        out.push_back(',');
    });
    out.append("\"version\":2}");
}

std::string save_json(Game& g) {
    std::string out;
    write_save_json(g, out);
    return out;
}

std::optional<SaveMap> parse_save(std::string_view text) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SaveMap m;
    for (const auto& [name, value] : j.items())
        if (value.is_number()) m[name] = value.get<double>();
    return m;
}

bool save(Game& g) {
    Files& files = g.pf.files;
    std::string why;
    bool ok = false;
    if (g.save_blocked) why = "an unreadable save that could not be moved aside is in the way";
    else if (clear_the_way(files, why)) {
        ok = write_save(g);
        if (!ok) why = files.last_error();
    }
    if (ok && files.kept_later()) return true;  // whether it is kept is told by save_kept, later
    report(g, ok, why);
    return ok;
}

void save_kept(Game& g, bool ok, const std::string& why) { report(g, ok, why); }

void load(Game& g) {
    set_defaults(g);
    g.loaded = true;
    Files& files = g.pf.files;
    files.discard_temp(kSaveFile);  // a save killed mid-write; the file itself is whole
    // The saves' memory is taken now, so that not even the first autosave allocates.
    g.save_text.reserve(kJsonReserve);
    g.save_file.reserve(kFileReserve);
    if (something_in_place(files)) {
        const auto text = decrypt(files, kSaveFile, settings::save_key);
        const auto map = text ? parse_save(*text) : std::nullopt;
        if (!map) return set_aside_unreadable(g);  // defaults, and the legacy store is not consulted
        std::fprintf(debug_log(), "YOLO: %s\n", text->c_str());
        return apply_save(g, *map);
    }
    const auto legacy = g.pf.services.legacy.open(kLegacyStore);
    if (legacy) apply_legacy(g, SaveMap(legacy->begin(), legacy->end()));
}

void apply_save(Game& g, const SaveMap& map) {
    read_rows(g, map, false);
}

void apply_legacy(Game& g, const SaveMap& map) {
    read_rows(g, map, true);
    move_legacy_memes(g);
}
