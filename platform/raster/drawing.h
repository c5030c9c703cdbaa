// Rectangles, thin lines and transformed bitmaps. All of it respects the buffer's clip rectangle.
#pragma once

#include <QTransform>
#include <span>

#include "platform/raster/bitmap32.h"
#include "platform/raster/geometry.h"

namespace vidomir {

constexpr TColor32 WithAlpha(TColor32 color, uint alpha) {
    return (color & 0x00FFFFFF) | (alpha << 24);
}

// The largest bitmap that sizes from a document may ask for.
constexpr qint64 kMaxBitmapPixels = 6000 * 6000;

constexpr qint64 PixelCount(QSize size) {
    return size.isEmpty() ? 0 : qint64{size.width()} * size.height();
}

// SetSize() for a size that a document decides: one beyond the limit empties the bitmap.
void SetBoundedSize(TBitmap32& bitmap, QSize size);
// A transparent bitmap of bounded size with the resampler and the modes of the model.
TBitmap32 BitmapLike(const TBitmap32& model, QSize size);

// These blend the colour by its alpha.
void FillRect(TBitmap32& buffer, const QRect& rect, TColor32 color);
// The outermost pixels of the rectangle.
void FrameRect(TBitmap32& buffer, const QRect& rect, TColor32 color);
// Antialiased and one pixel wide; whole coordinates are the centres of pixels.
void DrawLine(TBitmap32& buffer, TFloatPoint from, TFloatPoint to, TColor32 color);

// Gives the pixels the stipple's colours in turn. `line` is one pixel wide or one pixel high.
void StippleLine(TBitmap32& buffer, const QRect& line, std::span<const TColor32> stipple);
void StippleFrame(TBitmap32& buffer, const QRect& rect, std::span<const TColor32> stipple);

// Turns counter-clockwise on the screen.
QTransform RotationAbout(TFloatPoint center, double degrees);
// A side of `from` that has no length counts as 1.
QTransform RectOntoRect(const TFloatRect& from, const TFloatRect& to);
// The quadrilateral's corners go clockwise from the top-left one. One without area gives a singular transformation.
QTransform RectOntoQuad(const TFloatRect& from, const QPolygonF& quad);

// Blends the source through an affine or projective transformation, smoothly and with antialiased edges.
void DrawTransformed(TBitmap32& buffer, const TBitmap32& source, const QTransform& transform);

}  // namespace vidomir
