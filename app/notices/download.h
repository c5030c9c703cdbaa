// Fetching a small file over HTTP.
#pragma once

#include <QUrl>
#include <chrono>
#include <optional>
#include <stop_token>

#include "common/messages.h"

namespace vidomir {

// Where the notices come from, and how long one download may take.
struct TNoticeSources {
    QUrl NewsText{messages::kNewsText};
    QUrl NewsPicture{messages::kNewsPicture};
    QUrl UpdateList{messages::kUpdateList};
    std::chrono::milliseconds TimeLimit = std::chrono::seconds(20);
};

// Blocks, so it belongs on a worker thread. Nothing after an error, a stop request, or when the answer is larger or
// takes longer than allowed.
std::optional<QByteArray> Download(const QUrl& address, qint64 maxBytes, std::chrono::milliseconds timeLimit,
                                   std::stop_token stop);

// Skips the two bytes of the byte-order mark and reads the rest as UTF-16LE; an odd last byte is dropped.
QString DecodeUtf16Body(const QByteArray& body);
// A line break at the very end starts no further line.
QStringList SplitLines(const QString& text);

}  // namespace vidomir
