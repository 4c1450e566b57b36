// The share page's own fields. The page, its picture and the share itself live in share/.
#pragma once
#include "platform/gfx/renderer.h"

struct SharePage {
    double shareflash = 0;  // white flash over the picture after each shot, falling
    double shrbr = 0;       // the retake button's highlight after a retake, falling
    SurfaceId surf = -1;    // the share picture, 512 x 512, held while the page shows
};
