#include "platform/raster/polygon32.h"

#include <QPainter>
#include <optional>
#include <utility>

#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

constexpr double kFixedOne = 65536;

// Qt flattens a curve to about half a unit, which shows as corners. It is given a magnified one.
constexpr double kFlatteningZoom = 8;

// White, with the share of each pixel that the shape covers as its alpha.
QImage Coverage(const QPainterPath& shape, const QRect& area) {
    QImage coverage(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (coverage.isNull())
        return {};
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.topLeft());
    painter.fillPath(shape, Qt::white);
    return coverage;
}

}  // namespace

TFixedPoint FixedPoint(QPointF point) {
    return {Round<qint32>(point.x() * kFixedOne), Round<qint32>(point.y() * kFixedOne)};
}

TFixedPoint FixedPoint(TFloatPoint point) {
    return FixedPoint(ToQPointF(point));
}

QPointF ToQPointF(TFixedPoint point) {
    return {point.X / kFixedOne, point.Y / kFixedOne};
}

TFloatPoint FloatPoint(TFixedPoint point) {
    return FloatPoint(ToQPointF(point));
}

TFloatRect TPolygon32::Bounds() const {
    std::optional<TFloatRect> bounds;
    for (const TContour& contour : Contours) {
        for (const TFixedPoint point : contour) {
            const TFloatRect spot = TFloatRect::At(FloatPoint(point), {});
            bounds = bounds.value_or(spot).United(spot);
        }
    }
    return bounds.value_or(TFloatRect{});
}

void TPolygon32::Transform(const QTransform& transform) {
    for (TContour& contour : Contours) {
        for (TFixedPoint& point : contour)
            point = FixedPoint(transform.map(ToQPointF(point)));
    }
}

void TPolygon32::AddPath(const QPainterPath& path, const QTransform& transform) {
    const QTransform magnified = transform * QTransform::fromScale(kFlatteningZoom, kFlatteningZoom);
    for (const QPolygonF& subpath : path.toSubpathPolygons(magnified)) {
        TContour& contour = Contours.emplace_back();
        contour.reserve(subpath.size());
        for (const QPointF point : subpath)
            contour.push_back(FixedPoint(point / kFlatteningZoom));
    }
}

QPainterPath TPolygon32::ToPath() const {
    QPainterPath path;
    path.setFillRule(FillMode == TPolyFillMode::pfWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const TContour& contour : Contours) {
        if (contour.size() < 2)
            continue;
        path.moveTo(ToQPointF(contour.front()));
        for (size_t i = 1; i < contour.size(); ++i)
            path.lineTo(ToQPointF(contour[i]));
        if (Closed)
            path.closeSubpath();
    }
    return path;
}

void FillPath(TBitmap32& buffer, const QPainterPath& shape, const TBitmap32& pattern) {
    const QRect area = (shape.controlPointRect() & QRectF(buffer.ClipRect())).toAlignedRect();
    if (area.isEmpty() || pattern.Empty())
        return;

    QImage coverage = Coverage(shape, area);
    coverage.reinterpretAsFormat(QImage::Format_ARGB32);
    TBitmap32 ink(std::exchange(coverage, {}));
    for (int y = 0; y < ink.Height(); ++y) {
        const TColor32* colors = pattern.ScanLine((area.top() + y) % pattern.Height());
        TColor32* row = ink.ScanLine(y);
        for (int x = 0, width = ink.Width(), period = pattern.Width(); x < width; ++x) {
            if (const uint covered = qAlpha(row[x])) {
                const TColor32 color = colors[(area.left() + x) % period];
                row[x] = WithAlpha(color, (qAlpha(color) * covered + 127) / 255);
            }
        }
    }
    ink.SetDrawMode(TDrawMode::dmBlend);
    ink.SetCombineMode(pattern.CombineMode());
    ink.SetMasterAlpha(pattern.MasterAlpha());
    buffer.Draw(area.left(), area.top(), ink);
}

}  // namespace vidomir
