// The CRC-32 of buffers, texts and streams, as the framework names them.
#pragma once

#include "common/crc32.h"

class QIODevice;

namespace vidomir {

// Streams are read and copied in pieces of this size.
constexpr qint64 kStreamPiece = 65535;

inline constexpr auto& Crc32Buffer = UpdateCrc32;
inline constexpr auto& Crc32String = StringCrc32;
// From the current position to the end.
quint32 Crc32Stream(QIODevice& stream);

}  // namespace vidomir
