// Shadows cast by a bitmap's alpha channel.
#pragma once

#include "platform/raster/bitmap32.h"

namespace vidomir {

struct TShadow {
    // Its alpha is ignored.
    TColor32 Color = kBlack32;
    QPoint Offset;
    // How far the blur reaches, in pixels.
    float Radius = 0;
    int IntensityPercent = 100;
};

// Puts the shadow behind the content. What falls outside the bitmap is lost.
void AddSoftShadow(TBitmap32& bitmap, const TShadow& shadow);
// Grows the bitmap to hold the whole shadow. It keeps its proportions, so that the content is not distorted
// when the result is fitted into the place that it had; a very large result has a lower resolution.
void AddSoftShadowAround(TBitmap32& bitmap, const TShadow& shadow);
// Shades the content as if it lay below its surroundings. The alpha stays as it is.
void AddInnerShadow(TBitmap32& bitmap, const TShadow& shadow);

}  // namespace vidomir
