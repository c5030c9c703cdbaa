#include "platform/raster/drawing.h"

#include <QPainter>
#include <array>

#include "platform/raster/bilinear.h"

namespace vidomir {
namespace {

// A painter that is limited to the bitmap's clip rectangle.
class TClippedPainter : public QPainter {
public:
    explicit TClippedPainter(TBitmap32& buffer) : QPainter(&buffer.Image()) { setClipRect(buffer.ClipRect()); }
};

// Top, bottom, left and right, without overlap, so that no translucent corner is blended twice.
std::array<QRect, 4> Sides(const QRect& rect) {
    const int inner = std::max(rect.height() - 2, 0);
    return {QRect(rect.left(), rect.top(), rect.width(), 1),
            QRect(rect.left(), rect.bottom(), rect.width(), rect.height() > 1 ? 1 : 0),
            QRect(rect.left(), rect.top() + 1, 1, inner),
            QRect(rect.right(), rect.top() + 1, rect.width() > 1 ? 1 : 0, inner)};
}

// Bilinear sampling skips pixels when it shrinks much, so the source is averaged down to about the size
// that it will have.
QSize SampledSize(QSize source, const QTransform& transform) {
    const auto side = [&](int length, QPointF end) {
        const double mapped = QLineF(transform.map(QPointF()), transform.map(end)).length();
        return mapped < 0.75 * length ? std::max(Round(mapped), 1) : length;
    };
    return {side(source.width(), QPointF(source.width(), 0)), side(source.height(), QPointF(0, source.height()))};
}

}  // namespace

void SetBoundedSize(TBitmap32& bitmap, QSize size) {
    if (PixelCount(size) > kMaxBitmapPixels)
        size = {0, 0};
    bitmap.SetSize(size.width(), size.height());
}

TBitmap32 BitmapLike(const TBitmap32& model, QSize size) {
    TBitmap32 bitmap;
    bitmap.SetResampler(model.Resampler());
    bitmap.SetDrawMode(model.DrawMode());
    bitmap.SetCombineMode(model.CombineMode());
    SetBoundedSize(bitmap, size);
    return bitmap;
}

void FillRect(TBitmap32& buffer, const QRect& rect, TColor32 color) {
    if (!rect.isEmpty() && rect.intersects(buffer.ClipRect()))
        TClippedPainter(buffer).fillRect(rect & buffer.ClipRect(), QColor::fromRgba(color));
}

void FrameRect(TBitmap32& buffer, const QRect& rect, TColor32 color) {
    if (rect.isEmpty())
        return;
    for (const QRect& side : Sides(rect))
        FillRect(buffer, side, color);
}

void DrawLine(TBitmap32& buffer, TFloatPoint from, TFloatPoint to, TColor32 color) {
    if (buffer.ClipRect().isEmpty() || !std::isfinite(from.X + from.Y + to.X + to.Y))
        return;
    TClippedPainter painter(buffer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(color), 0));
    painter.translate(0.5, 0.5);
    painter.drawLine(ToQPointF(from), ToQPointF(to));
}

void StippleLine(TBitmap32& buffer, const QRect& line, std::span<const TColor32> stipple) {
    const QRect visible = line.isEmpty() ? QRect() : line & buffer.ClipRect();
    if (visible.isEmpty() || stipple.empty())
        return;
    const size_t skipped = (visible.topLeft() - line.topLeft()).manhattanLength();
    TBitmap32 ink(visible.width(), visible.height());
    TColor32* pixels = ink.ScanLine(0);
    for (size_t i = 0, count = PixelCount(visible.size()); i < count; ++i)
        pixels[i] = stipple[(skipped + i) % stipple.size()];
    ink.SetDrawMode(TDrawMode::dmBlend);
    ink.SetCombineMode(TCombineMode::cmMerge);
    buffer.Draw(visible.left(), visible.top(), ink);
}

void StippleFrame(TBitmap32& buffer, const QRect& rect, std::span<const TColor32> stipple) {
    if (rect.isEmpty())
        return;
    for (const QRect& side : Sides(rect))
        StippleLine(buffer, side, stipple);
}

QTransform RotationAbout(TFloatPoint center, double degrees) {
    return QTransform().translate(center.X, center.Y).rotate(-degrees).translate(-center.X, -center.Y);
}

QTransform RectOntoRect(const TFloatRect& from, const TFloatRect& to) {
    const auto factor = [](double wanted, double length) { return wanted / (length == 0 ? 1 : length); };
    return QTransform::fromTranslate(to.Left, to.Top)
        .scale(factor(to.Width(), from.Width()), factor(to.Height(), from.Height()))
        .translate(-from.Left, -from.Top);
}

QTransform RectOntoQuad(const TFloatRect& from, const QPolygonF& quad) {
    QTransform fromUnitSquare;
    if (!QTransform::squareToQuad(quad, fromUnitSquare))
        return QTransform::fromScale(0, 0);
    return RectOntoRect(from, {0, 0, 1, 1}) * fromUnitSquare;
}

void DrawTransformed(TBitmap32& buffer, const TBitmap32& source, const QTransform& transform) {
    const QRectF covered = transform.mapRect(QRectF(source.BoundsRect())).adjusted(-1, -1, 1, 1);
    const QRect area = (covered & QRectF(buffer.ClipRect())).toAlignedRect();
    if (area.isEmpty() || source.Empty() || !transform.isInvertible())
        return;
    const QImage sampled =
        source.Image()
            .scaled(SampledSize(source.Size(), transform), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    const QTransform fromSampled = RectOntoRect(FloatRect(sampled.rect()), FloatRect(source.BoundsRect())) * transform;

    TBitmap32 ink(SampleBilinear(sampled, fromSampled, area, TPixelAccessMode::pamTransparentEdge));
    ink.SetDrawMode(TDrawMode::dmBlend);
    ink.SetCombineMode(TCombineMode::cmMerge);
    ink.SetMasterAlpha(source.MasterAlpha());
    buffer.Draw(area.left(), area.top(), ink);
}

}  // namespace vidomir
