#include "app/notices/download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtEndian>

namespace vidomir {

QUrl NoticeAddress(const QString& address) {
    constexpr const char* kSite = "VIDOMIR_NOTICES_SITE";
    if (!qEnvironmentVariableIsSet(kSite))
        return QUrl(address);
    const QString site = qEnvironmentVariable(kSite);
    return site.isEmpty() ? QUrl() : QUrl(site + QUrl(address).path());
}

std::optional<QByteArray> Download(const QUrl& address, qint64 maxBytes, std::chrono::milliseconds timeLimit,
                                   std::stop_token stop) {
    constexpr int kHttpOk = 200;
    if (address.isEmpty())
        return std::nullopt;
    QEventLoop loop;
    QByteArray body;
    QNetworkAccessManager client;
    QNetworkRequest request(address);
    // A compressed answer could unfold to any size before it is counted.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = client.get(request);
    reply->setReadBufferSize(maxBytes);

    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > maxBytes)
            loop.quit();
    });
    QTimer::singleShot(timeLimit, &loop, &QEventLoop::quit);
    // By name, from the thread that stops: ThreadSanitizer does not see the lock of Qt's event queue, and would
    // take a slot object made there for a race.
    const std::stop_callback onStop(stop, [&] { QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection); });
    loop.exec();

    const bool complete = reply->isFinished() && reply->error() == QNetworkReply::NoError &&
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) == kHttpOk;
    if (!complete || body.size() > maxBytes)
        return std::nullopt;
    return body;
}

QString DecodeUtf16Body(const QByteArray& body) {
    QString text;
    for (qsizetype i = 2; i + 1 < body.size(); i += 2)
        text.append(QChar(qFromLittleEndian<quint16>(body.constData() + i)));
    return text;
}

QStringList SplitLines(const QString& text) {
    QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace vidomir
