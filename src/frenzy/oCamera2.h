// oCamera2: the camera's companion, drawn over all other world drawing: the full-screen white
// flash and the wait screen shown while an advert is due. The wow picture of the wow sequence is its
// drawing too, but lies under the multiplier captions (its own "WOW EFFECT" among them), so the
// caption list draws it just before itself (draw_picture).
#pragma once
#include "core/entity.h"

struct oCamera2 final : EntityOf<Kind::oCamera2> {
    double flash = 0;  // strength of the white flash; above 1 it holds full white
    double shown = 0;  // reduced flashing: the flash as drawn, coming up instead of cutting in

    void create(Game& g) override;
    void draw(Game& g) override;
    // The wow picture while the wow sequence shows it; nothing otherwise.
    void draw_picture(Game& g);
};

inline constexpr int kCamera2Depth = -1000;
