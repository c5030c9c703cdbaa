// Fetching a small file over HTTP.
#pragma once

#include <QUrl>
#include <chrono>
#include <optional>
#include <stop_token>

#include "common/messages.h"

namespace vidomir {

// The address on the web site, or, when VIDOMIR_NOTICES_SITE is set, the same path on that site instead: the tests
// set it to a server of their own, or to nothing, and then no notice is fetched at all.
QUrl NoticeAddress(const QString& address);

// Where the notices come from, and how long one download may take.
struct TNoticeSources {
    QUrl NewsText = NoticeAddress(messages::kNewsText);
    QUrl NewsPicture = NoticeAddress(messages::kNewsPicture);
    QUrl UpdateList = NoticeAddress(messages::kUpdateList);
    std::chrono::milliseconds TimeLimit = std::chrono::seconds(20);
};

// Blocks, so it belongs on a worker thread. Nothing after an error, a stop request, or when the answer is larger or
// takes longer than allowed; nothing at once, and without a word to the network, for an empty address.
std::optional<QByteArray> Download(const QUrl& address, qint64 maxBytes, std::chrono::milliseconds timeLimit,
                                   std::stop_token stop);

// Skips the two bytes of the byte-order mark and reads the rest as UTF-16LE; an odd last byte is dropped.
QString DecodeUtf16Body(const QByteArray& body);
// A line break at the very end starts no further line.
QStringList SplitLines(const QString& text);

}  // namespace vidomir
