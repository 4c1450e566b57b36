// The save file "YOLO" and the legacy store "ZOQ", as a start reads them. Whatever loads must save
// and load back to the very same values (a save the game writes is always one it can read).
#include "core/game.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "fuzz_support.h"
#include "platform/headless.h"

namespace {

Game& game() {
    static HeadlessPlatform hp(fuzz::scratch(), fuzz::scratch() + "/no-assets");
    static Game g(hp.platform(), 1);
    return g;
}

void check_round_trip(Game& g) {
    const std::string json = save_json(g);
    const auto again = parse_save(json);
    fuzz::check(again.has_value(), "the game's own save text parses");
    fuzz::check(save_check_holds(json, *again), "the game's own save passes its check");
    static HeadlessPlatform hp2(fuzz::scratch() + "/b", fuzz::scratch() + "/no-assets");
    Game back(hp2.platform(), 1);
    set_defaults(back);
    apply_save(back, *again);
    fuzz::check(save_json(back) == json, "a loaded save saves and loads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    Game& g = game();
    // As the file on disk: one number a line, enciphered.
    if (const auto plain = decode_save(text, settings::save_key))
        if (const auto map = parse_save(*plain)) {
            set_defaults(g);
            apply_save(g, *map);
            check_round_trip(g);
        }
    // As the JSON inside it, to reach the value checks without the cipher in the way.
    if (const auto map = parse_save(text)) {
        set_defaults(g);
        apply_save(g, *map);
        check_round_trip(g);
    }
    // As the legacy store.
    if (const auto store = DesktopLegacyStore::parse(text)) {
        set_defaults(g);
        apply_legacy(g, SaveMap(store->begin(), store->end()));
        check_round_trip(g);
    }
    return 0;
}
