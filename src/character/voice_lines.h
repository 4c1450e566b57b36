// Every skin's voice lines: the mouth letters written for each line, its sound and what the line
// does to the character's face. Skin 0 has four lines, skins 1..7 two each, skin 8 none.
#pragma once
#include <array>
#include <span>

// What a line does to the main character besides mouthing it.
enum class LineEffect {
    none,
    stare,       // hold for 3 s: top lid 5, bottom lid 13, eye still and straight ahead
    wide_15,     // both lids 13, then hold for 1.5 s
    wide_12,     // both lids 13, then hold for 1.2 s
};

struct VoiceLine {
    const char* phrase;
    const char* sound;
    LineEffect effect;
};

inline constexpr std::array<VoiceLine, 18> kVoiceLines{{
    {"-K1OAE-AUEAUKO-", "sndHelloM8", LineEffect::none},
    {"-UOKUO-OK-", "sndYoloOnce", LineEffect::none},
    {"-A-KA-A-", "sndImRealGangsta", LineEffect::none},
    {"-A-KAUA-", "snd1v1UScrub", LineEffect::none},
    {"-OUAKUAUOK-KAKA-", "sndWhatRUDoing", LineEffect::stare},
    {"-AOKF-KUO-", "sndMyDonkey", LineEffect::none},
    {"-KAKA-", "sndPikaPika", LineEffect::none},
    {"-KAU-", "sndPikachu", LineEffect::none},
    {"-UAKAKAKA-", "sndRDhaha", LineEffect::wide_15},
    {"-KOUOU-", "sndRDhello", LineEffect::wide_12},
    {"-UOUO-OU-", "sndYoureTooSlow", LineEffect::none},
    {"-OUK-KO-OK-", "sndHowLong", LineEffect::none},
    {"-OK-AK--A-OAOU-", "sndOkWell", LineEffect::none},
    {"-KO-K-OKAKAK-UK-", "sndColdNever", LineEffect::none},
    {"-AKUO-", "sndIShouldGo", LineEffect::none},
    {"-FAOK-", "sndWellBangOk", LineEffect::none},
    {"-AKOUAFKF-", "sndIKnowLots", LineEffect::none},
    {"-KFKUOUKAK-", "sndItIsGood", LineEffect::none},
}};

// The lines of `skin`; empty for skin 8 and any number without lines.
inline std::span<const VoiceLine> voice_lines(int skin) {
    constexpr std::array<int, 9> kFirst{0, 4, 6, 8, 10, 12, 14, 16, 18};
    if (skin < 0 || skin > 7) return {};
    const auto a = static_cast<std::size_t>(kFirst[static_cast<std::size_t>(skin)]);
    const auto b = static_cast<std::size_t>(kFirst[static_cast<std::size_t>(skin) + 1]);
    return std::span<const VoiceLine>(kVoiceLines).subspan(a, b - a);
}
