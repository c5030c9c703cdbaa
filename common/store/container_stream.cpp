#include "common/store/container_stream.h"

#include <QtEndian>

#include "common/store/temp_manager.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

template <typename T>
void WriteNumber(QIODevice& stream, T value) {
    const T stored = qToLittleEndian(value);
    stream.write(reinterpret_cast<const char*>(&stored), sizeof stored);
}

// The count is checked first: a damaged one must not become an allocation.
std::optional<QByteArray> ReadBytes(QIODevice& stream, qint64 count) {
    if (count < 0 || count > stream.size() - stream.pos())
        return std::nullopt;
    QByteArray bytes = stream.read(count);
    return bytes.size() == count ? std::optional(std::move(bytes)) : std::nullopt;
}

template <typename T>
std::optional<T> ReadNumber(QIODevice& stream) {
    const std::optional<QByteArray> bytes = ReadBytes(stream, sizeof(T));
    return bytes ? std::optional(qFromLittleEndian<T>(bytes->constData())) : std::nullopt;
}

}  // namespace

void WriteStreamInt64(QIODevice& stream, qint64 value) {
    WriteNumber(stream, value);
}

std::optional<qint64> ReadStreamInt64(QIODevice& stream) {
    return ReadNumber<qint64>(stream);
}

void WriteStreamString(QIODevice& stream, const QString& text) {
    WriteNumber(stream, static_cast<qint32>(text.size()));
    QByteArray units(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.constData(), text.size(), units.data());
    stream.write(units);
}

bool ReadStreamString(QIODevice& stream, QString& text) {
    const qint64 count = ReadNumber<qint32>(stream).value_or(-1);
    const std::optional<QByteArray> units = ReadBytes(stream, count * 2);
    if (!units)
        return false;
    text.resize(count);
    qFromLittleEndian<char16_t>(units->constData(), count, text.data());
    return true;
}

void WriteFileRecord(QIODevice& stream, const QString& fileName) {
    const QByteArray content = ReadWholeFile(fileName).value_or(QByteArray());
    WriteStreamString(stream, NameOf(fileName));
    WriteStreamInt64(stream, content.size());
    stream.write(content);
}

bool ReadFileRecord(QIODevice& stream, QString& fileName) {
    QString name;
    if (!ReadStreamString(stream, name))
        return false;
    const std::optional<QByteArray> content = ReadBytes(stream, ReadStreamInt64(stream).value_or(-1));
    if (!content || name.contains(QChar::Null))
        return false;
    name = NameOf(FromStoredPath(name));
    if (!content->isEmpty()) {
        name = TempManager().AddFile(ExtensionOf(name));
        if (!TryWriteWholeFile(name, *content))
            return false;
    }
    fileName = name;
    return true;
}

}  // namespace vidomir
