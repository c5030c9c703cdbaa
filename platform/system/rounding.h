// The program's one rounding rule.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace vidomir {

// To the nearest integer, halves to the even neighbour. Values beyond the type saturate and NaN gives 0,
// so the result of a division by zero is safe to pass.
template <std::signed_integral T = int>
T Round(double value) {
    using Limits = std::numeric_limits<T>;
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (rounded <= static_cast<double>(Limits::min()))
        return Limits::min();
    return static_cast<T>(rounded);
}

}  // namespace vidomir
