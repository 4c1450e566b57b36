// The looks of skins 0..7 as set_skin writes them into a character or a preview. Skin 8 has no
// row: it is never drawn as a character (the flat triangle stands in its place).
#pragma once
#include <array>

#include "platform/gfx/colour.h"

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

inline constexpr std::array<SkinLook, 8> kSkinLooks{{
    {0x739F60, 1, 0, 0, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
    {0xC3D838, 0, 2, 2, 0, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
    {0xFFFFFF, 0, 7, 6, 4, 1, 0.18, 0.18, 2, 0, 0x000000},
    {0xFFFFFF, 0, 6, 5, 3, 1, 0.09, 0.35, 2, 1, 0xFFFFFF},
    {0xFFFFFF, 0, 4, 3, 5, 1, 0.09, 0.35, 1.5, 0, 0xFFFFFF},
    {0xFFFFFF, 0, 5, 4, 2, 1, 0.09, 0.35, 2, 1, 0xFFFFFF},
    {0xFFFFFF, 0, 1, 1, -1, 1, 0.09, 0.35, 1, 1, 0xFFFFFF},
    {0xFFFFFF, 0, 3, 3, 1, 0.2, 0.09, 0.35, 3, 0, 0xFFFFFF},
}};

// Where a preview of skins 2, 5 and 7 sits off its row (row pitches) and its size against 1.5·s.
struct PreviewPlace {
    int skin;
    double storeshift;
    double size;
};
inline constexpr std::array<PreviewPlace, 3> kPreviewPlaces{{{2, 0.05, 0.85}, {5, -0.05, 0.9}, {7, 0.05, 0.8}}};
