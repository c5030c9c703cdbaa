#include "common/crc32.h"

#include <QtEndian>
#include <array>
#include <span>

namespace vidomir {
namespace {

constexpr std::array<quint32, 256> BuildCrc32Table() {
    std::array<quint32, 256> table{};
    for (quint32 byte = 0; byte < table.size(); ++byte) {
        quint32 value = byte;
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ (value & 1 ? 0xEDB88320 : 0);
        table[byte] = value;
    }
    return table;
}

constexpr auto kTable = BuildCrc32Table();

}  // namespace

quint32 UpdateCrc32(quint32 running, const void* bytes, qsizetype count) {
    if (!bytes || count <= 0)
        return running;
    for (const quint8 byte : std::span(static_cast<const quint8*>(bytes), count))
        running = (running >> 8) ^ kTable[(running ^ byte) & 0xFF];
    return running;
}

quint32 StringCrc32(const QString& text) {
    quint32 running = kCrc32Start;
    for (const QChar character : text) {
        const quint16_le unit(character.unicode());
        running = UpdateCrc32(running, &unit, sizeof unit);
    }
    return ~running;
}

}  // namespace vidomir
