// Plays a score of resources/music, whose README explains the notation.
#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

namespace vidomir::music {

// Interleaved stereo samples. Throws for a mistake in the score, such as a bar of the wrong length.
std::vector<std::int16_t> Perform(const QStringList& scoreLines);

}  // namespace vidomir::music
