// The caption lists of frenzy mode: the flying-caption categories of put_text and the random big
// captions. In the big ones "#" breaks a line and every "|" ends a reveal step (a further "|" is a
// pause of one step); see oBigText.
#pragma once
#include <array>
#include <span>
#include <string_view>

namespace captions {

using List = std::span<const std::string_view>;

inline constexpr std::array<std::string_view, 15> kFrenzy{
    "2ZOQ4ME", "U WOT M8?", "U MAD BRAH?", "DONT STOP", "1337",           "DAMN SON",    "HOLD UP", "PREPARE#YOUR ANUS",
    "DROP IT", "OH SHIET",  "LEL",         "WTF",       "WATCHU#GONA DO", "SAMPLE TEXT", "GET REKT"};
inline constexpr std::array<std::string_view, 4> kQuickscope{"360 NOSCOPE", "QUICKSCOPE", "HARDSCOPE", "ONESHOT"};
inline constexpr std::array<std::string_view, 3> kWow{"WOW", "DAMN SON", "WOW EFFECT"};
inline constexpr std::array<std::string_view, 2> kRito{"RITO", "WTF"};
inline constexpr std::array<std::string_view, 2> kFountain{"FOUNTAIN", "PEW"};
inline constexpr std::array<std::string_view, 4> kSwag{"SWAG", "SWEG", "XXX SWEG DOG XXX", "XXX WHO GIVES A SHIT XXX"};
inline constexpr std::array<std::string_view, 2> kSanic{"SANIC", "GOTA GO FAST"};

// By category number; category 2 has no texts.
inline constexpr std::array<List, 8> kCategories{List{kFrenzy}, List{kQuickscope}, List{},      List{kWow},
                                                 List{kRito},   List{kFountain},   List{kSwag}, List{kSanic}};

inline constexpr std::array<std::string_view, 10> kBig{
    "DAMN| SON|#THIS| GAME| IS|#Z|O|Q",
    "HAS| GAMES|#GONE| TOO|#FAR?||",
    "DRINK MOR#FTN PEW#FOR BETTR#NOSCOPS||||||",
    "\"1337/420\"#- IGN||||",
    "\"WTF R U PLAYING#U LIL SHIT?#GET OFF THAT PHONE#AND STOP SMOKING MY WEED\"#- DAD||||||",
    "\"YOU NEED#A DOCTOR\"#- MOM||||",
    "WARNING: THIS GAME#F*CKS YOUR EYES|||",
    "DONT|#STOP|||",
    "SAMPLE#TEXT|||",
    "YOU ARE#EVOLVING|||",
};

}  // namespace captions
