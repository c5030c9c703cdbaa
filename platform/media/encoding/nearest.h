// The choice of a possible value in place of an impossible one.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

namespace vidomir {

// The choice whose measure is closest to the wanted one; of two equally close, the first.
template <typename TChoices, typename TMeasure = std::identity>
auto Nearest(const TChoices& choices, double wanted, TMeasure measure = {}) {
    return *std::ranges::min_element(
        choices, {}, [&](const auto& choice) { return std::abs(std::invoke(measure, choice) - wanted); });
}

}  // namespace vidomir
