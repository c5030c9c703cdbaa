// The CRC-32 of zlib and PNG.
#pragma once

#include <QString>

namespace vidomir {

constexpr quint32 kCrc32Start = 0xFFFFFFFF;

// One step. Begin with kCrc32Start and complement the last result.
quint32 UpdateCrc32(quint32 running, const void* bytes, qsizetype count);
// Over the text's UTF-16LE bytes.
quint32 StringCrc32(const QString& text);

}  // namespace vidomir
