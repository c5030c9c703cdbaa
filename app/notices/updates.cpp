#include "app/notices/updates.h"

#include <QRegularExpression>

namespace vidomir {

TUpdateInfo ParseUpdateList(const QString& text) {
    constexpr int kFirstNoteLine = 2;
    const QStringList lines = SplitLines(text);
    const QString version = lines.value(0).trimmed();
    if (!version.contains(QRegularExpression(R"(^[0-9]{1,6}(\.[0-9]{1,6})?$)")))
        return {TUpdateState::CheckFailed};
    // Versions are decimal fractions: 3.2 is newer than 3.15.
    if (lines.size() <= kFirstNoteLine || messages::kVersion.toDouble() >= version.toDouble())
        return {TUpdateState::UpToDate};
    return {TUpdateState::NewVersion, version, lines.mid(kFirstNoteLine, TUpdateInfo::kMaxNotes)};
}

TUpdateInfo FetchUpdateInfo(const TNoticeSources& sources, std::stop_token stop) {
    constexpr qint64 kMaxListBytes = 256 << 10;
    const std::optional<QByteArray> body = Download(sources.UpdateList, kMaxListBytes, sources.TimeLimit, stop);
    return body ? ParseUpdateList(DecodeUtf16Body(*body)) : TUpdateInfo{};
}

}  // namespace vidomir
