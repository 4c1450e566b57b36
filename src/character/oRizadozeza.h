// oRizadozeza: the character's companion: pulse, rainbow colour, draw mode, and the two
// off-screen images every drawing of the character shares. It draws what stands in the
// character's place (the flat triangle, the mask) and the YOLO overlay.
#pragma once
#include "core/entity.h"
#include "platform/gfx/renderer.h"

struct oRizadozeza final : EntityOf<Kind::oRizadozeza> {
    // NOTE: the design calls this field `draw`; that name is the world-draw handler here.
    int draw_mode = 1;       // 0 the character, 1 the flat triangle, 2 the mask
    double p = 1;            // pulse target
    double pp = 1;           // eased pulse
    double ppt = 0;          // pulse timer, frame steps
    Colour col = 0;          // rainbow colour
    SurfaceId surf = -1;     // skin image, 512 x 512
    SurfaceId surflux = -1;  // lux image, 256 x 256

    void create(Game& g) override;
    void destroy(Game& g) override;  // the images go with it: a restart makes new ones
    void begin_update(Game& g) override;
    void draw(Game& g) override;
};

// The flat triangle's art is this share of the character's face, so that it sits on its black plate
// in the share picture (drawn at art size there); the main screen draws it 1 / kFlatArtShare larger
// to stand as large as every other skin's character.
inline constexpr double kFlatArtShare = 0.6;

// The flat triangle's colour outside frenzy mode.
inline constexpr Colour kRizadozezaCalm = 0x739F60;
