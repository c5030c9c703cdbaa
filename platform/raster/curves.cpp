#include "platform/raster/curves.h"

namespace vidomir {
namespace {

// `trace` continues a path that stands at the first of at least three points.
template <typename TTrace>
TContour Flatten(const TContour& controlPoints, TTrace trace) {
    if (controlPoints.size() < 3)
        return controlPoints;
    QPolygonF points;
    for (const TFixedPoint point : controlPoints)
        points.append(ToQPointF(point));
    QPainterPath path(points.front());
    trace(path, points);

    TPolygon32 flat;
    flat.AddPath(path);
    return flat.Contours.empty() ? TContour{} : std::move(flat.Contours.front());
}

void JoinRest(QPainterPath& path, const QPolygonF& points, qsizetype first) {
    for (qsizetype i = first; i < points.size(); ++i)
        path.lineTo(points[i]);
}

// The mean of the steps before and after a point, held back where the curve would swing past its points.
double MonotoneSlope(double before, double after) {
    const double limit = before * after > 0 ? 3 * std::min(std::abs(before), std::abs(after)) : 0;
    return std::clamp((before + after) / 2, -limit, limit);
}

}  // namespace

TContour CubicBezier(const TContour& points) {
    return Flatten(points, [](QPainterPath& path, const QPolygonF& p) {
        qsizetype i = 1;
        for (; i + 2 < p.size(); i += 3)
            path.cubicTo(p[i], p[i + 1], p[i + 2]);
        JoinRest(path, p, i);
    });
}

TContour QuadraticBezier(const TContour& points) {
    return Flatten(points, [](QPainterPath& path, const QPolygonF& p) {
        qsizetype i = 1;
        for (; i + 1 < p.size(); i += 2)
            path.quadTo(p[i], p[i + 1]);
        JoinRest(path, p, i);
    });
}

TContour CubicSpline(const TContour& points) {
    return Flatten(points, [](QPainterPath& path, const QPolygonF& p) {
        const qsizetype last = p.size() - 1;
        const auto tangent = [&](qsizetype i) {
            const QPointF before = i > 0 ? p[i] - p[i - 1] : p[1] - p[0];
            const QPointF after = i < last ? p[i + 1] - p[i] : before;
            return QPointF(MonotoneSlope(before.x(), after.x()), MonotoneSlope(before.y(), after.y())) / 3;
        };
        for (qsizetype i = 0; i < last; ++i)
            path.cubicTo(p[i] + tangent(i), p[i + 1] - tangent(i + 1), p[i + 1]);
    });
}

TContour QuadraticSpline(const TContour& points) {
    return Flatten(points, [](QPainterPath& path, const QPolygonF& p) {
        const qsizetype last = p.size() - 1;
        for (qsizetype i = 1; i < last; ++i)
            path.quadTo(p[i], i + 1 == last ? p[last] : (p[i] + p[i + 1]) / 2);
    });
}

}  // namespace vidomir
