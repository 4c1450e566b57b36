// The entity kinds of the game, in the fixed order in which begin-update and update run them.
// A new kind is one row here plus its class; the runtime never switches on kinds.
#pragma once
#include <cstddef>
#include <cstdint>

// NOTE: the order of this list is a rule of the game: oZOQ sets the frame step before any other
// update reads it, oSound sets group gains before oUI ducks them, oShadow acts after oUI.
// NOTE: laid out by hand, several to a line, so the order reads at a glance.
// clang-format off
#define FIZZARO_KINDS(X)                                                                          \
    X(oText) X(oZOQ) X(oSound) X(oRizadozeza) X(oCamera) X(oFronzoDog) X(oScore) X(oUpdates)     \
    X(oUI) X(oMultiplier) X(oDoritos) X(oExplosion) X(oFrog) X(oPsyCat) X(oCamera2) X(oCross)    \
    X(oBulletHole) X(oChitos) X(oDiscount) X(oMTNbottle) X(oMTN) X(oBill) X(oYOLO) X(oAnon)      \
    X(oSanic) X(oDoge) X(oWrongNumba) X(oGranma) X(oYolooo) X(oFronzoWeed) X(oDogeController)    \
    X(oExplosion2) X(oSnd) X(oConfirmed) X(oIConfirmed) X(oBigText) X(oShadow) X(oDev)           \
    X(oHaptic) X(oInit) X(oWarning) X(oCharacter) X(oChrSkin) X(oSnowflake) X(oKrando) X(oPCats) \
    X(oBrakkan) X(oInfoText) X(oGhostPlayer) X(oIntro) X(oDemo)
// clang-format on

enum class Kind : std::uint8_t {
#define FIZZARO_KIND_ENUM(name) name,
    FIZZARO_KINDS(FIZZARO_KIND_ENUM)
#undef FIZZARO_KIND_ENUM
};

inline constexpr const char* kKindNames[] = {
#define FIZZARO_KIND_NAME(name) #name,
    FIZZARO_KINDS(FIZZARO_KIND_NAME)
#undef FIZZARO_KIND_NAME
};

inline constexpr std::size_t kKindCount = sizeof(kKindNames) / sizeof(kKindNames[0]);

constexpr const char* kind_name(Kind k) {
    return kKindNames[static_cast<std::size_t>(k)];
}
