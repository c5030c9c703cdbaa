// The building blocks of AVI and WAV files.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace vidomir::riff {

// 32-bit little-endian numbers, one after another.
template <typename... T>
QByteArray Words(T... values) {
    const quint32 words[] = {qToLittleEndian(static_cast<quint32>(values))...};
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words));
}

// Two 16-bit fields that share a word.
constexpr quint32 Halves(quint32 first, quint32 second) {
    return first | second << 16;
}

inline QByteArray Chunk(const QByteArray& id, const QByteArray& content) {
    return id + Words(content.size()) + content + QByteArray(content.size() % 2, '\0');
}

inline QByteArray List(const QByteArray& type, const QByteArray& content) {
    return Chunk("LIST", type + content);
}

}  // namespace vidomir::riff
