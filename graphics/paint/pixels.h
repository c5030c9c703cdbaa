// Small operations on the pixels of a bitmap.
#pragma once

#include "platform/raster/bitmap32.h"
#include "platform/raster/geometry.h"

namespace vidomir {

// Blends by the colour's alpha less `reduce`. The pixel keeps its own alpha unless it is covered entirely.
void BlendPixelColor(TColor32& pixel, TColor32 color, int reduce);
// The same for the whole clip rectangle.
void BlendColorOverBitmap(TBitmap32& bitmap, TColor32 color, int reduce);

// The mask lies at the top-left corner of the target's clip rectangle; its brightness becomes the alpha.
void LuminanceToAlpha(TBitmap32& target, const TBitmap32& mask, bool keepLower, bool inverse);
// Mirrors the clip rectangle.
void FlipBitmap(TBitmap32& bitmap, bool flipX, bool flipY);
// `crop` is in fractions of the source's size. Both bitmaps may be the same one.
void CropBitmap(TBitmap32& dst, const TBitmap32& src, const TFloatRect& crop);

// Makes the surface transparent, but in the source's colours, so that the soft edges of what is then drawn on
// it do not fade towards black.
void PrepareSurfaceWith(TBitmap32& surface, const TBitmap32& source);

}  // namespace vidomir
