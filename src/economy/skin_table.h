// The one skins table: every fact about each of the nine skins in its own row, read by the
// catalogue and its conditions, the skins page, the character's look and voice, the previews, the
// calm music, the clear colour, the counter's colour shift and the background. Adding or changing
// a skin is one edit here. Data only; the rules that read it live beside their subsystems.
#pragma once
#include <array>
#include <span>
#include <string_view>

#include "platform/gfx/colour.h"

// The ten kinds of unlock condition (labels and progress texts in economy/skins.cpp).
enum class CondKind { time, memes, clicks, earned, spent, shared, zoq_pro, rate, old_school, age };

struct Condition {
    CondKind kind;
    double target;
};

// The background routine drawn behind the game scene while the skin is in use.
enum class SkinBackground {
    omg_strips,    // two stretched strips sOMG and sOMGW
    circles,       // draw_bg_circles: growing rings
    go,            // draw_bg_go: shader background on sPsyBack2
    rainbow,       // draw_bg_rainbow: shader background on sRizadozezaSkin frame 2
    interstellar,  // draw_bg_interstellar: shader background on sPsyBack1
    snow_picture,  // breathing sSkinBacks picture with falling snowflakes
    stars,         // draw_bg_stars: three scrolling star layers
    signs,         // draw_bg_bc: the ring of ten signs
};

// The eleven look fields set_skin writes into a character or a preview.
struct SkinLook {
    Colour color;
    int rainbow;
    int texture;
    int pupil_texture;
    int stuff;
    double cats_eyep;
    double pupil_uv_scale;
    double iris_uv_scale;
    double pupil_scalep;
    int pupil_shadow;
    Colour eyecol;
};

// Where the skin's preview sits on its row: a drop in row pitches and a size against 1.5·s.
struct PreviewPlace {
    double storeshift = 0;
    double size = 1;
};

// The score counter's colour shift: hue (turns), saturation and brightness offsets.
struct TxtHue {
    double hue, sat, bright;
};

// What a voice line does to the main character besides mouthing it.
enum class LineEffect {
    none,
    stare,    // hold for 3 s: top lid 5, bottom lid 13, eye still and straight ahead
    wide_15,  // both lids 13, then hold for 1.5 s
    wide_12,  // both lids 13, then hold for 1.2 s
};

struct VoiceLine {
    const char* phrase;  // mouth letters
    const char* sound;
    LineEffect effect;
};

struct SkinRow {
    std::string_view title;
    std::string_view desc;  // "#" breaks lines
    std::array<Condition, 2> cond;
    int conds;     // 1 or 2
    int calm;      // sound number of the calm track
    Colour clear;  // the scene's clear colour outside frenzy mode
    TxtHue txthue;
    bool has_look;  // skin 8 is drawn as the flat triangle and has none
    SkinLook look;
    PreviewPlace preview;
    std::array<VoiceLine, 4> line_slots;
    int lines;  // voice lines in use; skin 8 has none
    SkinBackground background;

    std::span<const Condition> conditions() const { return std::span(cond).first(static_cast<std::size_t>(conds)); }
    std::span<const VoiceLine> voice() const { return std::span(line_slots).first(static_cast<std::size_t>(lines)); }
};

inline constexpr int kSkins = 9;
// Skins 0..7 have a look and a preview; the last skin is the flat triangle.
inline constexpr int kLookSkins = 8;

// clang-format off
inline constexpr std::array<SkinRow, kSkins> kSkinRows{{
    {"LOOMIE", "SECRET WORLD RULER#MASTER OF QUICKSCOPE#ZOQ PRO",
     {{{CondKind::zoq_pro, 1}, {CondKind::rate, 420}}}, 2, 16, 0x739F60, {0.17, -0.1, -0.17},
     true, {0x739F60, 1, 0, 0, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF}, {},
     {{{"-K1OAE-AUEAUKO-", "sndHelloM8", LineEffect::none},
       {"-UOKUO-OK-", "sndYoloOnce", LineEffect::none},
       {"-A-KA-A-", "sndImRealGangsta", LineEffect::none},
       {"-A-KAUA-", "snd1v1UScrub", LineEffect::none}}}, 4,
     SkinBackground::omg_strips},
    {"SHREKER", "WUT R U DOING#IN MAH SWAMP???",
     {{{CondKind::time, 600}, {CondKind::shared, 1}}}, 2, 23, 0xC3D838, {0.08, 0.5, 0},
     true, {0xC3D838, 0, 2, 2, 0, 1, 0.09, 0.35, 1, 1, 0xFFFFFF}, {},
     {{{"-OUAKUAUOK-KAKA-", "sndWhatRUDoing", LineEffect::stare},
       {"-AOKF-KUO-", "sndMyDonkey", LineEffect::none}}}, 2,
     SkinBackground::circles},
    {"YELLOW BEAST", "PIKA PIKA MOTH3RFUKAR",
     {{{CondKind::clicks, 30000}, {CondKind::memes, 5}}}, 2, 18, 0xFFD622, {0.03, 0.2, 0},
     true, {0xFFFFFF, 0, 7, 6, 4, 1, 0.18, 0.18, 2, 0, 0x000000}, {0.05, 0.85},
     {{{"-KAKA-", "sndPikaPika", LineEffect::none},
       {"-KAU-", "sndPikachu", LineEffect::none}}}, 2,
     SkinBackground::go},
    {"REKTBOW KUSH", "FRIENDSHIP IS SWAG",
     {{{CondKind::time, 3600}, {CondKind::earned, 100000}}}, 2, 22, 0xFFFFFF, {0.39, 0, 0},
     true, {0xFFFFFF, 0, 6, 5, 3, 1, 0.09, 0.35, 2, 1, 0xFFFFFF}, {},
     {{{"-UAKAKAKA-", "sndRDhaha", LineEffect::wide_15},
       {"-KOUOU-", "sndRDhello", LineEffect::wide_12}}}, 2,
     SkinBackground::rainbow},
    {"SANIK", "NO MATTER HOW#FAST U RUN#U CANT RUN AWAY#FROM UR PAIN",
     {{{CondKind::clicks, 80000}, {CondKind::spent, 1000000}}}, 2, 20, 0x000080, {0.68, 0.1, 0},
     true, {0xFFFFFF, 0, 4, 3, 5, 1, 0.09, 0.35, 1.5, 0, 0xFFFFFF}, {},
     {{{"-UOUO-OU-", "sndYoureTooSlow", LineEffect::none},
       {"-OUK-KO-OK-", "sndHowLong", LineEffect::none}}}, 2,
     SkinBackground::interstellar},
    {"ELSUMINATI", "LET IT GO FUK URSELF",
     {{{CondKind::memes, 10}, {CondKind::earned, 10000000}}}, 2, 21, 0x02C2FA, {0.42, 0.2, 0},
     true, {0xFFFFFF, 0, 5, 4, 2, 1, 0.09, 0.35, 2, 1, 0xFFFFFF}, {-0.05, 0.9},
     {{{"-OK-AK--A-OAOU-", "sndOkWell", LineEffect::none},
       {"-KO-K-OKAKAK-UK-", "sndColdNever", LineEffect::none}}}, 2,
     SkinBackground::snow_picture},
    {"CUMANDER SHREKPARD", "AMA CUMANDER SHREKPARD#AND THIS IS MAH#FAVORIET MEMES ON#DA CITADEL",
     {{{CondKind::clicks, 200000}, {CondKind::time, 36000}}}, 2, 17, 0x000000, {0.65, 0.3, 0},
     true, {0xFFFFFF, 0, 1, 1, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF}, {},
     {{{"-AKUO-", "sndIShouldGo", LineEffect::none},
       {"-FAOK-", "sndWellBangOk", LineEffect::none}}}, 2,
     SkinBackground::stars},
    {"CILL BIPHER", "REMEMBA!#REALITY IS ILLUSION#UNIVERSE IS A HOLOGRAM#BUY MEMES   BYE",
     {{{CondKind::memes, 15}, {}}}, 1, 19, 0x000000, {0.02, 0.5, 0},
     true, {0xFFFFFF, 0, 3, 3, 1, 0.2, 0.09, 0.35, 3, 0, 0xFFFFFF}, {0.05, 0.8},
     {{{"-AKOUAFKF-", "sndIKnowLots", LineEffect::none},
       {"-KFKUOUKAK-", "sndItIsGood", LineEffect::none}}}, 2,
     SkinBackground::signs},
    {"RIZADOZEZAK", "ARE U OLD SHCOL QUICKSCOPER?#ARE U 420 YEARS OLD?#U ASKED FOR THIS#TAKE OLD RIZADOZEZA DEZIGN",
     {{{CondKind::old_school, 1}, {CondKind::age, 420}}}, 2, 16, 0x739F60, {0.17, -0.1, -0.17},
     false, {}, {}, {}, 0,
     SkinBackground::omg_strips},
}};
// clang-format on

// The row of `skin`; any number outside 0..8 reads as skin 0, as a stray save value would.
constexpr const SkinRow& skin_row(int skin) {
    return kSkinRows[static_cast<std::size_t>(skin >= 0 && skin < kSkins ? skin : 0)];
}
