// Fitting, resizing and loading of bitmaps.
#pragma once

#include "platform/raster/bitmap32.h"

namespace vidomir {

// Start is the left or top edge, End the right or bottom one.
enum class TAlignment { Start, End, Center };

// The largest rectangle with the source's proportions inside the target; the target for an empty source.
QRectF FitRectF(const QRectF& target, QSize source, TAlignment vertical = TAlignment::Center,
                TAlignment horizontal = TAlignment::Center);
QRect FitRectAligned(const QRect& target, QSize source, TAlignment vertical = TAlignment::Center,
                     TAlignment horizontal = TAlignment::Center);

// False when there is nothing to resize.
bool ResizeBitmap32(TBitmap32& bitmap, int width, int height, bool keepProportions);
bool ResizeBitmap(QImage& bitmap, int width, int height, bool keepProportions);

// The bitmap becomes the 8-bit mask, with the mask's bytes as its alpha.
void CopyAlphaToBitmap32(const QImage& mask, TBitmap32& bitmap);

// Returns the error text, empty on success; on failure the bitmap is as it was. The size is for metafiles.
QString LoadPictureToBitmap32(TBitmap32* bitmap, const QString& fileName, int width = 0, int height = 0);

}  // namespace vidomir
