#include "platform/system/desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vidomir {
namespace {

QUrl FileUrl(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

}  // namespace

bool OpenWithDesktop(const QString& pathOrAddress) {
    const QUrl address(pathOrAddress);
    if (address.scheme() == "http" || address.scheme() == "https")
        return address.isValid() && QDesktopServices::openUrl(address);
    return QFileInfo::exists(pathOrAddress) && QDesktopServices::openUrl(FileUrl(pathOrAddress));
}

void ShowInFileManager(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenWithDesktop(folder);
        return;
    }
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{FileUrl(fileName).toString(QUrl::FullyEncoded)} << QString();
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(reply, &QDBusPendingCallWatcher::finished, reply, [reply, folder] {
        if (reply->isError())
            OpenWithDesktop(folder);
        reply->deleteLater();
    });
}

}  // namespace vidomir
