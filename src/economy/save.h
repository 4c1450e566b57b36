// The save file "YOLO": the persisted part of the game record as a JSON object, enciphered
// character by character with the build's 27-character key and written one number a line.
// The first start imports once from the read-only legacy store "ZOQ" of the earlier release.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct Game;
class Files;

using SaveMap = std::map<std::string, double, std::less<>>;

inline constexpr const char* kSaveFile = "YOLO";
inline constexpr const char* kLegacyStore = "ZOQ";

// Writes "YOLO" from the current state, replacing the old file atomically. False when the file
// could not be written; the previous save then stays whole. A failure is handled here for every
// caller: the first one says so in one line on stderr, g.save_failing stays set until a save works
// again (said once too), the autosave tries every second meanwhile, and the runner's exit code
// reports a run whose last save failed. Nothing the player did is undone by a failed save.
// Where the folder is kept by a copy made later (Files::kept_later, the browser), a written file
// is not yet a kept save: the failure or the success is the copy's, told through save_kept.
bool save(Game& g);
void save_kept(Game& g, bool ok, const std::string& why);
// Sets every persisted value to its default, then reads "YOLO" (or, when there is none, the
// legacy store). An unreadable or damaged "YOLO" is moved aside to "YOLO.unreadableN" with one
// line on stderr, so that no later save overwrites it; the save before it ("YOLO.prev", which
// every save keeps) is restored when it is whole, else the defaults stay.
void load(Game& g);
// The persisted values at their defaults.
void set_defaults(Game& g);

// The member's value in the map being loaded; 0 when it has no such member.
double load_key(const SaveMap& map, std::string_view name);
// The whole-text cipher: each character's code XOR the key character at the same place (repeating).
std::string cipher(std::string_view text, std::string_view key);
// Appends `text` enciphered, one decimal code a line (the save file's text), to `out`.
void encode_save(std::string_view text, std::string_view key, std::string& out);
// Writes `text` enciphered as one decimal number a line, replacing `file` atomically.
bool encrypt(Files& files, std::string_view file, std::string_view text, std::string_view key);
// The deciphered text, or none when the file is missing or any line is not a code 0..127.
std::optional<std::string> decrypt(const Files& files, std::string_view file, std::string_view key);
// The same for the text of such a file.
std::optional<std::string> decode_save(std::string_view file_text, std::string_view key);
// The persisted values a parsed save gives (over the current ones), and those the legacy store gives
// (only the currency, the switches and the memes, moved to the current fifteen).
void apply_save(Game& g, const SaveMap& map);
void apply_legacy(Game& g, const SaveMap& map);
// The JSON text that save() enciphers; write_save_json appends it to `out`, which save() keeps
// from one save to the next so that a steady autosave allocates nothing.
std::string save_json(const Game& g);
void write_save_json(const Game& g, std::string& out);
// The number members of a JSON object text; none when the text is not a JSON object.
std::optional<SaveMap> parse_save(std::string_view text);
// Every save ends with a member "check": the CRC-32 of the JSON text before it. A text whose check
// does not match was damaged; one without the member (every save before it came) passes.
std::uint32_t save_check(std::string_view text);
bool save_check_holds(std::string_view text, const SaveMap& map);
