// Single-precision points and rectangles. The y axis points down.
#pragma once

#include <QRect>
#include <algorithm>

#include "platform/system/rounding.h"

namespace vidomir {

// Also serves as a size and as a pair of factors; * and / between two points work per axis.
struct TFloatPoint {
    float X = 0;
    float Y = 0;

    bool operator==(const TFloatPoint&) const = default;
    constexpr TFloatPoint operator-() const { return {-X, -Y}; }
    constexpr TFloatPoint operator+(TFloatPoint other) const { return {X + other.X, Y + other.Y}; }
    constexpr TFloatPoint operator-(TFloatPoint other) const { return {X - other.X, Y - other.Y}; }
    constexpr TFloatPoint operator*(TFloatPoint other) const { return {X * other.X, Y * other.Y}; }
    constexpr TFloatPoint operator/(TFloatPoint other) const { return {X / other.X, Y / other.Y}; }
    constexpr TFloatPoint operator*(float factor) const { return {X * factor, Y * factor}; }
    constexpr TFloatPoint operator/(float divisor) const { return {X / divisor, Y / divisor}; }
};

// Also serves as four widths, one for each side. The right and bottom edges lie outside.
struct TFloatRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    static constexpr TFloatRect At(TFloatPoint topLeft, TFloatPoint size) {
        return {topLeft.X, topLeft.Y, topLeft.X + size.X, topLeft.Y + size.Y};
    }
    static constexpr TFloatRect Around(TFloatPoint center, TFloatPoint size) { return At(center - size / 2, size); }
    static constexpr TFloatRect Uniform(float width) { return {width, width, width, width}; }

    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr TFloatPoint Size() const { return {Width(), Height()}; }
    constexpr TFloatPoint TopLeft() const { return {Left, Top}; }
    constexpr TFloatPoint BottomRight() const { return {Right, Bottom}; }
    constexpr TFloatPoint Center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    constexpr bool HasArea() const { return Right > Left && Bottom > Top; }
    constexpr bool Contains(TFloatPoint point) const {
        return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
    }

    constexpr TFloatRect Grown(const TFloatRect& widths) const {
        return {Left - widths.Left, Top - widths.Top, Right + widths.Right, Bottom + widths.Bottom};
    }
    constexpr TFloatRect Shrunk(const TFloatRect& widths) const { return Grown(widths * -1); }
    // Unlike Qt's, it also takes in a rectangle that has no area.
    constexpr TFloatRect United(const TFloatRect& other) const {
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }

    bool operator==(const TFloatRect&) const = default;
    constexpr TFloatRect operator+(TFloatPoint shift) const {
        return {Left + shift.X, Top + shift.Y, Right + shift.X, Bottom + shift.Y};
    }
    constexpr TFloatRect operator-(TFloatPoint shift) const { return *this + -shift; }
    constexpr TFloatRect operator*(float factor) const {
        return {Left * factor, Top * factor, Right * factor, Bottom * factor};
    }
    constexpr TFloatRect operator/(float divisor) const {
        return {Left / divisor, Top / divisor, Right / divisor, Bottom / divisor};
    }
};

constexpr TFloatPoint FloatPoint(QSize size) {
    return {static_cast<float>(size.width()), static_cast<float>(size.height())};
}

constexpr TFloatPoint FloatPoint(QPointF point) {
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

constexpr TFloatRect FloatRect(const QRectF& rect) {
    return TFloatRect::At(FloatPoint(rect.topLeft()), FloatPoint(QPointF(rect.width(), rect.height())));
}

constexpr QPointF ToQPointF(TFloatPoint point) {
    return {point.X, point.Y};
}

// The nearest whole pixel, kept so far inside the integers that sums and differences cannot overflow.
inline int RoundPixel(double coordinate) {
    constexpr int kFarthest = 1 << 28;
    return std::clamp(Round(coordinate), -kFarthest, kFarthest);
}

inline QSize MakeSize(TFloatPoint size) {
    return {RoundPixel(size.X), RoundPixel(size.Y)};
}

// Rounds each edge by itself.
inline QRect MakeRect(const TFloatRect& rect) {
    const int left = RoundPixel(rect.Left);
    const int top = RoundPixel(rect.Top);
    return {left, top, RoundPixel(rect.Right) - left, RoundPixel(rect.Bottom) - top};
}

}  // namespace vidomir
