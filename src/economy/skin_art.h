// What the game screen draws at rest for each skin beyond a new player's art (the first skin's is
// the game screen's own): the texture, the pupil texture and the stuff of the skin's look and its
// background (skin_table.h). The baker packs each list on pages of its own, after the game screen's, so a
// player wearing a skin holds a small page more than a new player, not the large pages the rest of
// that art would share with the frenzy's; the game screen asks for them ahead as it comes. A frame
// two skins draw lies with the first one's.
#pragma once
#include <array>
#include <span>

#include "economy/skin_table.h"
#include "platform/assets/art_frames.h"

namespace skin_art {
inline constexpr ArtFrames kShreker[] = {
    {"sRizadozezaSkin", 2, 1}, {"sPsyBack5", 1, 1}, {"sPupilTextures", 2, 1}, {"sRizadozezaStuff", 0, 1}};
inline constexpr ArtFrames kYellowBeast[] = {
    {"sRizadozezaSkin", 7, 1}, {"sPsyBack2"}, {"sPupilTextures", 6, 1}, {"sRizadozezaStuff", 4, 1}};
inline constexpr ArtFrames kRektbow[] = {
    {"sRizadozezaSkin", 6, 1}, {"sRizadozezaSkin", 2, 1}, {"sPupilTextures", 5, 1}, {"sRizadozezaStuff", 3, 1}};
inline constexpr ArtFrames kSanik[] = {
    {"sRizadozezaSkin", 4, 1}, {"sPsyBack1"}, {"sPupilTextures", 3, 1}, {"sRizadozezaStuff", 5, 1}};
inline constexpr ArtFrames kElsuminati[] = {
    {"sRizadozezaSkin", 5, 1}, {"sSkinBacks"},           {"sSnowflake"},
    {"sPsyBack5", 1, 1},       {"sPupilTextures", 4, 1}, {"sRizadozezaStuff", 2, 1}};
inline constexpr ArtFrames kShrekpard[] = {{"sRizadozezaSkin", 1, 1}, {"sStarsBack"}, {"sPupilTextures", 1, 1}};
inline constexpr ArtFrames kSigns[] = {
    {"sRizadozezaSkin", 3, 1}, {"sBillCipherBack"},       {"sBCsings"}, {"sBCL"}, {"sPsyBack5", 0, 1},
    {"sPupilTextures", 3, 1},  {"sRizadozezaStuff", 1, 1}};
inline constexpr ArtFrames kTriangle[] = {{"sRizadozeza"}};
}  // namespace skin_art

inline constexpr std::array<std::span<const ArtFrames>, kSkins> kSkinRestArt{{
    {},
    skin_art::kShreker,
    skin_art::kYellowBeast,
    skin_art::kRektbow,
    skin_art::kSanik,
    skin_art::kElsuminati,
    skin_art::kShrekpard,
    skin_art::kSigns,
    skin_art::kTriangle,
}};
