// take_shot: composes the 512 x 512 share picture into oUI's share_page.surf: a ray burst in one
// of three hue families, 25 stickers in a jittered grid, the still character tilted with one of
// four faces, four captions on an oval, the score band, the title lines and the top layers, then
// a last pass through shader_juicy. It borrows the character's two shared images as scratch.
#pragma once
#include <array>

#include "platform/gfx/renderer.h"

struct Game;

inline constexpr int kShotSize = 512;
inline constexpr int kStickers = 25;
inline constexpr const char* kShaderJuicy = "shader_juicy";

// The sticker art, one row per sprite asset: how many of the 25 stickers show it and how much
// larger than the others it is drawn.
struct StickerRow {
    int asset;
    int count;
    double size;
};
inline constexpr std::array<StickerRow, 12> kStickerRows{{
    {27, 1, 1},
    {9, 1, 1},
    {41, 1, 1},
    {71, 1, 2},
    {31, 1, 1},
    {39, 1, 1},
    {43, 1, 1},
    {38, 1, 1},
    {24, 2, 1},
    {23, 4, 1},
    {11, 4, 1},
    {8, 7, 1},
}};

// The still character's pose in one picture: tilt, scale (standing for the live `scale`), mouth
// frame, lid frames and pupil dilation.
struct ShotPose {
    double r = 0, sigma = 1.4;
    int mf = 1, tn = 13, bn = 13;
    double ps = 1;
};
inline constexpr double kShotBandTop = 400, kShotBandBottom = 480;

// The character in `pose` for `skin` into the picture `pic` (the current target on entry and on
// return), colour channels only: eye layers, the borrowed skin and lux images, face and accessory,
// or for skin 8 the black plate and the flat triangle. Nothing when the scene has no character.
void draw_shot_character(Game& g, SurfaceId pic, int skin, const ShotPose& pose);

// Composes a new picture with new random choices; makes the picture first when there is none. A
// picture that cannot be made is left alone (the share page asks again). Afterwards the main
// character redraws its shared images.
void take_shot(Game& g);
