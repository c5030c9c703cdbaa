// Points and rectangles as named numbers, which is how documents and the history keep them.
#pragma once

#include <QRect>
#include <array>
#include <tuple>

#include "platform/raster/geometry.h"

namespace vidomir {

template <typename T>
struct TComponent {
    const char* Suffix;
    T Value;
};

inline std::array<TComponent<float>, 2> Components(const TFloatPoint& point) {
    return {{{".X", point.X}, {".Y", point.Y}}};
}
inline std::array<TComponent<float>, 4> Components(const TFloatRect& rect) {
    return {{{".X1", rect.Left}, {".Y1", rect.Top}, {".X2", rect.Right}, {".Y2", rect.Bottom}}};
}
inline std::array<TComponent<int>, 2> Components(const QPoint& point) {
    return {{{".X", point.x()}, {".Y", point.y()}}};
}
// The second corner lies just outside the rectangle.
inline std::array<TComponent<int>, 4> Components(const QRect& rect) {
    return {
        {{".X1", rect.x()}, {".Y1", rect.y()}, {".X2", rect.x() + rect.width()}, {".Y2", rect.y() + rect.height()}}};
}

template <typename T>
concept Compound =
    std::same_as<T, TFloatPoint> || std::same_as<T, TFloatRect> || std::same_as<T, QPoint> || std::same_as<T, QRect>;

// The value whose numbers are map(component).
template <Compound T>
T MapComponents(const T& value, auto map) {
    const T result = std::apply([&](auto... part) { return T{map(part)...}; }, Components(value));
    if constexpr (std::same_as<T, QRect>)
        return {result.x(), result.y(), result.width() - result.x(), result.height() - result.y()};
    else
        return result;
}

}  // namespace vidomir
