// FieldRig: a game on the headless platform and one character's fields, for the tests of the
// character's free functions (gaze, mouth), which need the game's random source and assets only.
#pragma once
#include <string>

#include "character/character_fields.h"
#include "core/game_rig.h"

struct FieldRig {
    explicit FieldRig(const std::string& tag = "fields", int seed = 11)
        : hp(fresh_dir(tag), FIZZARO_TEST_ASSET_DIR), g(hp.platform(), seed) {}
    HeadlessPlatform hp;
    Game g;
    CharacterFields c;
};
