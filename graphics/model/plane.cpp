#include "graphics/model/plane.h"

#include <QtMath>
#include <cmath>

namespace vidomir {
namespace {

bool HasArea(TFloatPoint size) {
    return size.X > 0 && size.Y > 0;
}

}  // namespace

TFloatPoint FitSize(TFloatPoint dest, TFloatPoint src, TFitMode mode) {
    if (!HasArea(dest) || !HasArea(src))
        return dest;
    const double aspect = double{src.X} / src.Y;
    const bool wider = aspect >= double{dest.X} / dest.Y;
    if (wider == (mode == TFitMode::Contain))
        return {dest.X, static_cast<float>(dest.X / aspect)};
    return {static_cast<float>(dest.Y * aspect), dest.Y};
}

TFloatPoint ScaleFactor(TFloatPoint dest, TFloatPoint src, TScaleMode mode) {
    if (!HasArea(dest) || !HasArea(src))
        return {1, 1};
    const TFloatPoint factors = dest / src;
    if (mode == TScaleMode::PerAxis)
        return factors;
    const float factor = mode == TScaleMode::Smaller ? std::min(factors.X, factors.Y) : std::max(factors.X, factors.Y);
    return {factor, factor};
}

TFloatRect ScaleRect(const TFloatRect& rect, float sx, float sy) {
    return {rect.Left * sx, rect.Top * sy, rect.Right * sx, rect.Bottom * sy};
}

TFloatRect DivRect(const TFloatRect& rect, float sx, float sy) {
    return {rect.Left / sx, rect.Top / sy, rect.Right / sx, rect.Bottom / sy};
}

TFloatPoint RotatePoint(TFloatPoint point, float angle) {
    const double radians = qDegreesToRadians(double{angle});
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return FloatPoint(QPointF(point.X * cos - point.Y * sin, point.Y * cos + point.X * sin));
}

float AngleBetween(TFloatPoint p1, TFloatPoint center, TFloatPoint p2) {
    const QPointF a = ToQPointF(p1 - center);
    const QPointF b = ToQPointF(p2 - center);
    if (p1 == center || p2 == center)
        return 90;
    const double turn = std::atan2(b.x() * a.y() - b.y() * a.x(), QPointF::dotProduct(a, b));
    return NormalizeAngle(static_cast<float>(qRadiansToDegrees(turn)));
}

float NormalizeAngle(float angle) {
    float result = std::fmod(angle, 360.0F);
    if (result < 0)
        result += 360;
    // The comparisons also turn away NaN and a negative zero.
    return result > 0 && result < 360 ? result : 0;
}

int Orientation(TFloatPoint a, TFloatPoint b, TFloatPoint c) {
    const float cross = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return (cross > 0) - (cross < 0);
}

bool PointInTriangle(TFloatPoint a, TFloatPoint b, TFloatPoint c, TFloatPoint p) {
    const int side = Orientation(a, b, p);
    return side != 0 && Orientation(b, c, p) == side && Orientation(c, a, p) == side;
}

bool PointInQuad(TFloatPoint a, TFloatPoint b, TFloatPoint c, TFloatPoint d, TFloatPoint p) {
    return PointInTriangle(a, b, c, p) || PointInTriangle(a, c, d, p);
}

int ClampInt(int min, int value, int max) {
    return value < min ? min : std::min(value, max);
}

float ClampSingle(float min, float value, float max) {
    if (value < min)
        return min;
    return value <= max ? value : max;
}

TFloatPoint ClampPoint(TFloatPoint point, float min, float max) {
    return {ClampSingle(min, point.X, max), ClampSingle(min, point.Y, max)};
}

TFloatRect ClampRect(const TFloatRect& rect, float min, float max) {
    return {ClampSingle(min, rect.Left, max), ClampSingle(min, rect.Top, max), ClampSingle(min, rect.Right, max),
            ClampSingle(min, rect.Bottom, max)};
}

}  // namespace vidomir
