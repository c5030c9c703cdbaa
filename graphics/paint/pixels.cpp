#include "graphics/paint/pixels.h"

#include "graphics/model/plane.h"
#include "platform/raster/drawing.h"

namespace vidomir {

void BlendPixelColor(TColor32& pixel, TColor32 color, int reduce) {
    const int alpha = std::clamp(qAlpha(color) - reduce, 0, 255);
    const auto mix = [alpha](int old, int fresh) { return (((255 - alpha) * old) >> 8) + ((alpha * fresh) >> 8); };
    if (alpha == 255) {
        pixel = color;
    } else if (alpha > 0) {
        pixel = qRgba(mix(qRed(pixel), qRed(color)), mix(qGreen(pixel), qGreen(color)), mix(qBlue(pixel), qBlue(color)),
                      qAlpha(pixel));
    }
}

void BlendColorOverBitmap(TBitmap32& bitmap, TColor32 color, int reduce) {
    if (qAlpha(color) <= reduce)
        return;
    const QRect area = bitmap.ClipRect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (TColor32& pixel : std::span(bitmap.ScanLine(y) + area.left(), area.width()))
            BlendPixelColor(pixel, color, reduce);
    }
}

void LuminanceToAlpha(TBitmap32& target, const TBitmap32& mask, bool keepLower, bool inverse) {
    const QRect area = mask.ClipRect().translated(target.ClipRect().topLeft()) & target.ClipRect();
    for (int y = 0; y < area.height(); ++y) {
        const TColor32* shades = mask.ScanLine(y);
        TColor32* row = target.ScanLine(area.top() + y) + area.left();
        for (int x = 0; x < area.width(); ++x) {
            const int luminance = (61 * qRed(shades[x]) + 174 * qGreen(shades[x]) + 21 * qBlue(shades[x])) >> 8;
            const int alpha = inverse ? 255 - luminance : luminance;
            if (!keepLower || alpha < qAlpha(row[x]))
                row[x] = WithAlpha(row[x], alpha);
        }
    }
}

void FlipBitmap(TBitmap32& bitmap, bool flipX, bool flipY) {
    const QRect area = bitmap.ClipRect();
    if (area.isEmpty() || (!flipX && !flipY))
        return;
    const TBitmap32 flipped(bitmap.Image().copy(area).mirrored(flipX, flipY));
    bitmap.Draw(area.left(), area.top(), flipped);
}

void CropBitmap(TBitmap32& dst, const TBitmap32& src, const TFloatRect& crop) {
    const auto [width, height] = FloatPoint(src.Size());
    const QRect wanted = MakeRect(ScaleRect(crop, width, height));
    const QRect area = wanted.isEmpty() ? QRect() : wanted & src.BoundsRect();
    if (area.isEmpty())
        dst.SetSize(0, 0);
    else
        dst.SetImage(area == src.BoundsRect() ? src.Image() : src.Image().copy(area));
}

void PrepareSurfaceWith(TBitmap32& surface, const TBitmap32& source) {
    surface.Clear(0);
    const QRect area = surface.ClipRect() & source.BoundsRect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const TColor32* colors = source.ScanLine(y) + area.left();
        std::transform(colors, colors + area.width(), surface.ScanLine(y) + area.left(),
                       [](TColor32 color) { return WithAlpha(color, 0); });
    }
}

}  // namespace vidomir
