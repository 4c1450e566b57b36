// The inventory: every sprite, sound, font and path the game asks for, with the frames it uses.
// The baker warns about gaps after each bake; the asset tests hold the manifest to this list.
#pragma once
#include <string_view>

#include "platform/assets/art_frames.h"

// NOTE: the tables below are laid out by hand, grouped by what draws them, several to a line.
// clang-format off

namespace bake::inventory {

struct SpriteNeed {
    std::string_view name;
    int frames;  // the fewest frames the game uses
};

inline constexpr SpriteNeed kSprites[] = {
    // the character
    {"sEyeball", 1}, {"sEyeHDRI", 1}, {"sEyeReflection", 2}, {"sEyeballTexture", 1}, {"sPupilTextures", 8},
    {"sCharacterBack", 1}, {"sRizadozezaTopLid", 14}, {"sRizadozezaBotLid", 14},
    {"sRizadozezaTopLidLux", 14}, {"sRizadozezaBotLidLux", 14}, {"sRizadozezaTopShadow", 14},
    {"sRizadozezaBotShadow", 14}, {"sRizadozezaMouth", 66}, {"sRizadozezaMouthLux", 66},
    {"sRizadozezaTeeth", 66}, {"sRizadozezaSkin", 8}, {"sRizadozezaStuff", 6}, {"sRizadozeza", 1},
    {"sAnon", 1}, {"sYOLO", 1},
    // screens
    {"sIcon", 19}, {"sStoreHeader", 2}, {"sStoreBG", 1}, {"19", 16}, {"20", 9}, {"sStoreButton", 2},
    {"sMorvo", 2}, {"sMorvoShine", 1}, {"s90", 1}, {"sTopSecret", 1}, {"sBackButton", 1}, {"sProgressBar", 3},
    {"sSuperhuman", 4}, {"sFlare", 2}, {"sPolaroid", 1}, {"sShareButtons", 4}, {"sShare", 1},
    {"8", 1}, {"9", 1}, {"11", 1}, {"23", 1}, {"24", 1}, {"27", 1}, {"31", 1}, {"38", 1}, {"39", 1},
    {"41", 1}, {"43", 1}, {"71", 1},
    // effects and apparitions
    {"sBeard", 8}, {"sDoritos", 2}, {"sChitos", 2}, {"sFire", 16}, {"sPsyCats", 6}, {"sMTN", 1},
    {"sMTNbottle", 2}, {"sDoge", 1}, {"sDogeFace", 1}, {"sGranma", 27}, {"sCap", 1}, {"sYolooo", 77},
    {"sFronzoWeed", 83}, {"sBrakkan", 18}, {"sBulletHole", 1}, {"sKrando", 1}, {"sCrack", 1}, {"sBill", 2},
    {"sConfirmedMark", 1}, {"sConfirmedRareMark", 1}, {"sConfirmed", 1}, {"sSwag", 1}, {"sGuns", 45},
    {"sRifle", 13}, {"sScope", 1}, {"sWow", 61}, {"sExplosion1", 21}, {"sExplosion2", 25}, {"sFrog", 8},
    {"sSanic", 1}, {"sWrongNumba", 15}, {"sCross", 1},
    // backgrounds
    {"sOMG", 8}, {"sOMGW", 1}, {"sCode", 8}, {"sCodeTile", 1}, {"sPsyBack1", 1}, {"sPsyBack2", 1},
    {"sPsyBack5", 3}, {"sSkinBacks", 1}, {"sStarsBack", 1}, {"sBillCipherBack", 1}, {"sBCsings", 10},
    {"sBCL", 1}, {"sSnowflake", 1}, {"sIntro", 11},
};

// Frame sizes the layout formulas divide by (0: free). The shop rows 19 and 20 share sStoreBG's size.
struct SizeNeed {
    std::string_view name;
    int w, h;
};
inline constexpr SizeNeed kFixedSizes[] = {
    {"sStoreBG", 540, 0}, {"sProgressBar", 0, 35}, {"sPolaroid", 340, 420}, {"sFire", 119, 0},
    {"sGranma", 168, 0},  {"sYolooo", 168, 0},     {"sFronzoWeed", 200, 0}, {"sGuns", 240, 0},
    {"sScope", 239, 0},   {"sExplosion2", 168, 0}, {"sWrongNumba", 82, 130}, {"sOMG", 235, 18},
    {"sOMGW", 235, 100},  {"sCode", 180, 240},
};
inline constexpr std::string_view kSameSizeAsStoreBG[] = {"19", "20"};

inline constexpr std::string_view kSounds[] = {
    "snd1v1UScrub", "sndAirhorn", "sndAnonTrack", "sndAssaultRifle", "sndBlazeTrack", "sndCash",
    "sndColdNever", "sndConfirmed", "sndExplosion", "sndExplosionAllahAkbar", "sndGuns", "sndHelloM8",
    "sndHit", "sndHowLong", "sndIKnowLots", "sndIShouldGo", "sndImRealGangsta", "sndIntro", "sndItIsGood",
    "sndKrandoTrack", "sndMeow", "sndMountainDew", "sndMyDonkey", "sndOhBabyItsTripple", "sndOkWell",
    "sndPhotoShot", "sndPikaPika", "sndPikachu", "sndQuip1", "sndQuip2", "sndQuip3", "sndRDhaha",
    "sndRDhello", "sndRifleShoot", "sndSanic", "sndSkillEscape", "sndSwagTrack", "sndTip", "sndWellBangOk",
    "sndWhatRUDoing", "sndWoof", "sndWow", "sndYoloBitch", "sndYoloOnce", "sndYolooo", "sndYoureTooSlow",
    // by number: shouts 0-7, frenzy pairs 8-15 and 24-29, calm tracks 16-23, screams 30-41,
    // purchase cues, effect tracks and quips
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18",
    "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35",
    "36", "37", "38", "39", "40", "41", "42", "45", "46", "47", "48", "49", "51", "53", "56", "57", "58",
    "59", "60", "62", "63", "65", "66",
};

// Sounds known both by a name and by a number: the manifest lists both keys.
struct Alias {
    std::string_view name, number;
};
inline constexpr Alias kSoundAliases[] = {
    {"sndSwagTrack", "49"}, {"sndAnonTrack", "51"}, {"sndQuip1", "56"}, {"sndQuip2", "57"},
    {"sndQuip3", "58"},     {"sndBlazeTrack", "62"}, {"sndKrandoTrack", "63"},
};

// Frenzy pairs (normal, destroyed): both tracks exactly as long.
inline constexpr std::string_view kFrenzyPairs[][2] = {
    {"8", "9"}, {"10", "11"}, {"12", "13"}, {"14", "15"}, {"24", "27"}, {"25", "26"}, {"28", "29"},
};
// Calm tracks, one per skin.
inline constexpr std::string_view kCalmTracks[] = {"16", "17", "18", "19", "20", "21", "22", "23"};
inline constexpr double kLoopMinSeconds = 20, kLoopMaxSeconds = 60;

struct FontNeed {
    std::string_view name, chars;
};
// The design's set, then the comma that the warning screen's lower text holds and the minus and
// underscore of the console's prompt box (a negative entry, the cursor), appended so that every
// earlier glyph keeps its place.
inline constexpr std::string_view kZoqChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+()'!?:./ ,-_";
// The big captions and the advert wait overlay: capitals, digits and the punctuation they use.
inline constexpr std::string_view kImpactChars =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr FontNeed kFonts[] = {
    {"ZOQfont", kZoqChars},
    {"ZOQsmallfont", kZoqChars},
    {"ZOQsharefont", "0123456789."},
    {"fontImpact", kImpactChars},
};

inline constexpr std::string_view kPaths[] = {"pathText"};

// Frames of a sprite (or a font's glyphs) that a screen draws early: `count` from `first` on (-1: to
// the end). Each list below is a packing tier of its own, in this order, on pages that hold nothing
// else: the first pages are as small as their art allows, and those only the intro draws can be let go.
using ::ArtFrames;
// What the first frame (the warm-up) draws: a small page of its own, so a fresh start uploads
// little before it shows.
inline constexpr ArtFrames kFirstFrameArt[] = {
    {"sFrog", 0, 1}, {"sDogeFace", 0, 1}, {"sFronzoWeed", 0, 1}, {"sGranma", 0, 1},
};
// What the intro draws and nothing after it: let go a second into the game scene.
inline constexpr ArtFrames kFirstScreensArt[] = {
    {"sIntro"},
};
// What the intro and the warning draw that is drawn again later: by the idle game screen (the eye
// with reflection 1, its lids and shadows, ZOQfont) or by the pages behind its buttons (sMorvo in the
// shop, sPsyBack5 frame 2 on the info page, pupil texture 7 on the skins page). These pages stay.
inline constexpr ArtFrames kSharedEarlyArt[] = {
    {"sEyeHDRI"}, {"sEyeball"}, {"sEyeReflection", 1, 1}, {"sPupilTextures", 7, 1}, {"sEyeballTexture"},
    {"sRizadozezaTopShadow"}, {"sRizadozezaBotShadow"}, {"sRizadozezaTopLid"}, {"sRizadozezaBotLid"},
    {"sPsyBack5", 2, 1}, {"sMorvo"}, {"ZOQfont"},
};
// What the idle game screen of a new player draws (the first skin's character and background, the
// buttons, the score) and what the first tap draws at once (the frenzy's flash, captions and
// pop-ups): the next pages, loaded while the game scene comes. Everything else loads when it becomes
// likely. The mouth and lids take every frame: any expression may show on the first tap.
inline constexpr ArtFrames kGameArt[] = {
    {"sRizadozezaMouth"}, {"sRizadozezaMouthLux"}, {"sRizadozezaTeeth"}, {"sRizadozezaTopLidLux"},
    {"sRizadozezaBotLidLux"}, {"sRizadozezaSkin", 0, 1}, {"sCharacterBack"}, {"sPupilTextures", 0, 1}, {"sIcon"}, {"sOMG"},
    {"sOMGW"}, {"sCross"}, {"ZOQsharefont"},
};
// Then each skin's art at rest (economy/skin_art.h), a tier per skin.
// What the shop, skins, info and share pages draw as they open beyond that: the first pages after
// the skins', so the first press on a bottom button waits for few pages (it starts the rest loading).
inline constexpr ArtFrames kPagesArt[] = {
    {"19"}, {"20"}, {"sStoreHeader"}, {"sStoreButton"}, {"sBackButton"}, {"ZOQsmallfont"}, {"sProgressBar"}, {"s90"},
    {"sBeard"}, {"sBrakkan", 8, 10}, {"sCap"}, {"sConfirmed"}, {"sDoritos"}, {"sFronzoWeed", 1, 9}, {"sGuns", 0, 20},
    {"sKrando"}, {"sMTNbottle"}, {"sMorvoShine"}, {"sPsyCats", 0, 2}, {"sRifle"}, {"sSwag"}, {"sTopSecret"}, {"sWow"},
    {"sFlare"}, {"sSuperhuman"}, {"sPolaroid"}, {"sShare"}, {"sShareButtons"}, {"8"}, {"9"}, {"11"}, {"23"}, {"24"}, {"27"}, {"31"}, {"38"},
    {"39"}, {"41"}, {"43"}, {"71"},
};

}  // namespace bake::inventory
// clang-format on
