// Save and load of "YOLO". The key comes from the generated settings header and is never logged;
// the deciphered text (which holds no secret) goes to the debug log when it is loaded.
#include "economy/save.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/game.h"
#include "fizzaro_settings.h"
#include "platform/debug_log.h"
#include "platform/files/json_text.h"

namespace {

// A real save is a few kilobytes; anything near this size is not one, and is refused unread.
constexpr std::size_t kSaveReadCap = 256u << 10;

// The persisted currency and totals stay whole numbers a double holds exactly (kMaxCount, 2^53).
std::int64_t count_of(double v) {
    if (!(v > 0)) return 0;  // also NaN
    return static_cast<std::int64_t>(std::floor(std::min(v, static_cast<double>(kMaxCount))));
}
int flag_of(double v) {
    return v >= 0.5 && v < 1.5 ? 1 : 0;
}
int skin_of(double v) {
    return v >= 0 && v <= 8 ? static_cast<int>(v) : 0;
}
double seconds_of(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

// The meme counts of the earlier release's twelve memes, moved to the current fifteen (-1: new).
constexpr std::array<int, 15> kLegacyMemeFrom{0, 1, 2, 3, 4, -1, 5, 6, 7, 8, -1, 9, -1, 10, 11};

// A directory or other non-file that appeared in the save's place since the start is moved aside.
bool clear_the_way(Files& files, std::string& why) {
    return !files.in_the_way(kSaveFile) || files.move_aside(kSaveFile, why).has_value();
}

bool something_in_place(const Files& files, std::string_view name) {
    return files.in_the_way(name) || files.exists(name);
}

std::string previous_name() {
    return std::string(kSaveFile) + Files::kPreviousSuffix;
}

// A save file's deciphered text and its members, when it is whole: it deciphers to a JSON object
// whose check (when it has one) matches. `why` says what is wrong otherwise.
struct ReadSave {
    std::string text;
    SaveMap map;
};
std::optional<ReadSave> read_whole(const Files& files, std::string_view name, std::string& why) {
    auto text = decrypt(files, name, settings::save_key);
    if (!text) return why = "not a save file", std::nullopt;
    auto map = parse_save(*text);
    if (!map) return why = "not a JSON object", std::nullopt;
    if (!save_check_holds(*text, *map)) return why = "its check does not match: it was damaged", std::nullopt;
    return ReadSave{std::move(*text), std::move(*map)};
}

// A clean start leaves no temporary files of the save's; a directory or link at such a name, which
// would fail every save, is moved aside and said.
void clear_temps(Files& files) {
    for (const std::string& name : {std::string(kSaveFile), previous_name()}) {
        const Files::TempCleared c = files.discard_temp(name);
        if (!c.aside.empty())
            std::fprintf(stderr, "fizzaro: %s.tmp, in the way of every save, was moved aside to %s\n",
                         files.path(name).c_str(), c.aside.c_str());
        else if (!c.error.empty())
            std::fprintf(stderr, "fizzaro: %s.tmp is in the way of every save and cannot be moved aside (%s)\n",
                         files.path(name).c_str(), c.error.c_str());
    }
}

// The previous generation, when it is whole: its values are loaded and it becomes the save again
// (kept as the previous one too). The line that says what happened is the caller's.
std::optional<ReadSave> restore_previous(Game& g) {
    Files& files = g.pf.files;
    std::string why;
    if (!files.exists(previous_name())) return std::nullopt;
    auto prev = read_whole(files, previous_name(), why);
    if (!prev) return std::nullopt;
    apply_save(g, prev->map);
    if (const auto bytes = files.read(previous_name(), kSaveReadCap)) files.replace_atomic(kSaveFile, *bytes);
    return prev;
}

// An unreadable save is kept aside before anything can overwrite it; the game goes on from the
// previous generation when that one is whole, else from the defaults.
void set_aside_unreadable(Game& g, const std::string& what_is_wrong) {
    Files& files = g.pf.files;
    std::string why;
    const std::string path = files.path(kSaveFile);
    if (const auto aside = files.move_aside(kSaveFile, why)) {
        if (const auto prev = restore_previous(g))
            std::fprintf(stderr,
                         "fizzaro: the save file %s cannot be read (%s); kept as %s, and the save before it "
                         "(%s, %lld LOOMINATIS) was restored\n",
                         path.c_str(), what_is_wrong.c_str(), aside->c_str(), previous_name().c_str(),
                         static_cast<long long>(g.rizadozeza));
        else
            std::fprintf(stderr, "fizzaro: the save file %s cannot be read (%s); kept as %s, starting from defaults\n",
                         path.c_str(), what_is_wrong.c_str(), aside->c_str());
        return;
    }
    g.save_blocked = true;
    std::fprintf(stderr,
                 "fizzaro: the save file %s cannot be read (%s) nor moved aside (%s); the game will not save over it\n",
                 path.c_str(), what_is_wrong.c_str(), why.c_str());
}

// CRC-32 (the common IEEE polynomial, reflected), table made at compile time.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}();

// The check member, last in the object: its value is the CRC-32 of the text before it.
constexpr std::string_view kCheckMember = ",\"check\":";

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
        case PersistRule::count:
            return static_cast<double>(count_of(v));
        case PersistRule::flag:
            return flag_of(v);
        case PersistRule::unlock:
            return std::max(flag_of(v), flag_of(dflt));
        case PersistRule::skin:
            return skin_of(v);
        case PersistRule::seconds:
            return seconds_of(v);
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
    return g.pf.files.replace_keeping_previous(kSaveFile, g.save_file);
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
        out[i] =
            static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(key[i % key.size()]));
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

void write_save_json(const Game& g, std::string& out) {
    // The members in the order of the save table; names need no escaping.
    const std::size_t start = out.size();
    out.push_back('{');
    each_persisted(g, [&](const PersistedRow& row, const auto& value, int i, double) {
        out.push_back('"');
        out.append(row.name);
        if (row.count != 1) append_json_number(out, i);
        out.append("\":");
        append_json_number(out, value);
        out.push_back(',');
    });
    out.append("\"version\":2");
    // NOTE: the check comes last so that it can cover every byte before it; a reader that does not
    // know it (an older game) passes it over as any unknown member.
    const std::uint32_t check = save_check(std::string_view(out).substr(start));
    out.append(kCheckMember);
    append_json_number(out, check);
    out.push_back('}');
}

std::uint32_t save_check(std::string_view text) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : text) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool save_check_holds(std::string_view text, const SaveMap& map) {
    const auto it = map.find("check");
    if (it == map.end()) return true;  // every save written before the check: read as it always was
    const std::size_t at = text.rfind(kCheckMember);
    return at != std::string_view::npos && it->second == static_cast<double>(save_check(text.substr(0, at)));
}

std::string save_json(const Game& g) {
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
    if (g.save_blocked)
        why = "an unreadable save that could not be moved aside is in the way";
    else if (clear_the_way(files, why)) {
        ok = write_save(g);
        if (!ok) why = files.last_error();
    }
    if (ok && files.kept_later()) return true;  // whether it is kept is told by save_kept, later
    report(g, ok, why);
    return ok;
}

void save_kept(Game& g, bool ok, const std::string& why) {
    report(g, ok, why);
}

void load(Game& g) {
    set_defaults(g);
    g.loaded = true;
    Files& files = g.pf.files;
    clear_temps(files);  // a save killed mid-write; the file itself is whole
    // The saves' memory is taken now, so that not even the first autosave allocates.
    g.save_text.reserve(kJsonReserve);
    g.save_file.reserve(kFileReserve);
    if (something_in_place(files, kSaveFile)) {
        std::string why;
        const auto save = read_whole(files, kSaveFile, why);
        if (!save) return set_aside_unreadable(g, why);  // the legacy store is not consulted
        debug_line("YOLO: %s\n", save->text.c_str());
        return apply_save(g, save->map);
    }
    // No save, but the generation before it (a restore whose write failed): it is the save.
    if (restore_previous(g)) {
        std::fprintf(stderr,
                     "fizzaro: there is no save file %s; the save before it (%s, %lld LOOMINATIS) was restored\n",
                     files.path(kSaveFile).c_str(), previous_name().c_str(), static_cast<long long>(g.rizadozeza));
        return;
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
