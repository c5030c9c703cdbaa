// TGA pictures, plain or run-length encoded, read a row at a time and made smaller as they are read: a large
// one never stands whole in memory.
#pragma once

#include <QImage>

namespace vidomir {

// Each `divisor` x `divisor` block of pixels becomes one, so the picture is its size divided by it. Null when
// the file is no TGA of the common kinds (true colour, grey, or colour-mapped with 8-bit indices), is damaged,
// or has more pixels than allowed.
QImage ReadTarga(const QString& fileName, int divisor, qint64 maxPixels);

}  // namespace vidomir
