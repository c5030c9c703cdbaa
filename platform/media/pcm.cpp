#include "platform/media/pcm.h"

#include <algorithm>
#include <limits>

namespace vidomir {

void MixPcm(std::span<qint16> target, std::span<const qint16> source, int volume) {
    using Limits = std::numeric_limits<qint16>;
    const size_t count = std::min(target.size(), source.size());
    for (size_t i = 0; i < count; ++i) {
        const int sum = target[i] + source[i] * volume / kFullMixVolume;
        target[i] = static_cast<qint16>(std::clamp<int>(sum, Limits::min(), Limits::max()));
    }
}

}  // namespace vidomir
