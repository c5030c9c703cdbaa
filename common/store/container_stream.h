// The pieces that a container is made of. All numbers are little-endian.
#pragma once

#include <QIODevice>
#include <optional>

namespace vidomir {

void WriteStreamInt64(QIODevice& stream, qint64 value);
std::optional<qint64> ReadStreamInt64(QIODevice& stream);

// A 32-bit count of UTF-16 code units, then the units.
void WriteStreamString(QIODevice& stream, const QString& text);
// False, with the text unchanged, when the stream does not hold all that the count promises.
bool ReadStreamString(QIODevice& stream, QString& text);

// The name without its folder, the size and the bytes. A missing file has the size 0.
void WriteFileRecord(QIODevice& stream, const QString& fileName);
// Gives the name of a temporary copy, or the stored name for a record without bytes. False, with the name
// unchanged, when the record is damaged.
bool ReadFileRecord(QIODevice& stream, QString& fileName);

}  // namespace vidomir
