// Polygons of 16.16 fixed-point points, and their filling.
#pragma once

#include <QPainterPath>
#include <QTransform>
#include <vector>

#include "platform/raster/bitmap32.h"
#include "platform/raster/geometry.h"

namespace vidomir {

// Each coordinate is the value times 65536. A value beyond the range sticks to its end.
struct TFixedPoint {
    qint32 X = 0;
    qint32 Y = 0;

    bool operator==(const TFixedPoint&) const = default;
};

TFixedPoint FixedPoint(QPointF point);
TFixedPoint FixedPoint(TFloatPoint point);
QPointF ToQPointF(TFixedPoint point);
TFloatPoint FloatPoint(TFixedPoint point);

using TContour = std::vector<TFixedPoint>;

enum class TPolyFillMode { pfAlternate, pfWinding };

// A value. It is always drawn antialiased.
struct TPolygon32 {
    std::vector<TContour> Contours;
    bool Closed = true;
    TPolyFillMode FillMode = TPolyFillMode::pfWinding;

    // All zero when there is no point.
    TFloatRect Bounds() const;
    void Transform(const QTransform& transform);
    // Appends each subpath as a contour, with its curves flattened finely enough for the transformed size.
    void AddPath(const QPainterPath& path, const QTransform& transform = {});
    QPainterPath ToPath() const;

    bool operator==(const TPolygon32&) const = default;
};

// Blends the pattern onto the buffer inside the shape. The pattern lies at the buffer's origin and repeats;
// its master alpha and combine mode count.
void FillPath(TBitmap32& buffer, const QPainterPath& shape, const TBitmap32& pattern);

}  // namespace vidomir
