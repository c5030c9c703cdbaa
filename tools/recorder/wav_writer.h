// Writes sound as the recorder does: a WAV file of 44100 Hz, 16 bits, stereo.
#pragma once

#include <QString>
#include <functional>

namespace vidomir {

// `wave` gives the level, -1..1, at a time in seconds; both channels get it. Throws on failure.
void WriteWav(const QString& fileName, double seconds, const std::function<double(double)>& wave);

}  // namespace vidomir
