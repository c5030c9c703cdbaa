#include "platform/system/desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUrl>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "platform/system/descriptor.h"

extern char** environ;

namespace vidomir {
namespace {

QUrl FileUrl(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

void FailLater(TDesktopFailed failed) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(failed), Qt::QueuedConnection);
}

// The desktop's opener, a child of the editor that may run as long as the program it starts (a browser that
// stays in front of it, for one). It is never waited for: the system makes its descriptor readable when it ends,
// and it is left running when the editor ends first.
class TOpener : public QObject {
public:
    TOpener(pid_t id, TDescriptor descriptor, TDesktopFailed failed)
        : QObject(QCoreApplication::instance()),
          FId(id),
          FDescriptor(std::move(descriptor)),
          FEnded(FDescriptor.Get(), QSocketNotifier::Read),
          FFailed(std::move(failed)) {
        connect(&FEnded, &QSocketNotifier::activated, this, &TOpener::Ended);
    }

private:
    void Ended() {
        FEnded.setEnabled(false);
        int status = 0;
        // Answers "no method available" and the like with a status of its own.
        if (waitpid(FId, &status, WNOHANG) == FId && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            FFailed();
        deleteLater();
    }

    const pid_t FId;
    TDescriptor FDescriptor;
    QSocketNotifier FEnded;
    TDesktopFailed FFailed;
};

void Start(const QString& argument, TDesktopFailed failed) {
    const QByteArray program = "xdg-open";
    QByteArray encoded = QFile::encodeName(argument);
    char* arguments[] = {const_cast<char*>(program.data()), encoded.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // What the editor holds open is not the browser's to keep, the lock of the running editor least of all.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t id = 0;
    const int error = posix_spawnp(&id, program.data(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        FailLater(std::move(failed));
        return;
    }
    // Through syscall(): the C library's header for it has no C linkage.
    // A system without process descriptors leaves the opener unwatched.
    if (TDescriptor descriptor(static_cast<int>(syscall(SYS_pidfd_open, id, 0))); descriptor)
        new TOpener(id, std::move(descriptor), std::move(failed));
}

}  // namespace

void OpenWithDesktop(const QString& pathOrAddress, TDesktopFailed failed) {
    const QUrl address(pathOrAddress);
    if (address.scheme() == "http" || address.scheme() == "https") {
        if (address.isValid())
            Start(address.toString(QUrl::FullyEncoded), std::move(failed));
        else
            FailLater(std::move(failed));
    } else if (QFileInfo::exists(pathOrAddress)) {
        // As a file's address, which no opener takes for an option or an address of another kind.
        Start(FileUrl(pathOrAddress).toString(QUrl::FullyEncoded), std::move(failed));
    } else {
        FailLater(std::move(failed));
    }
}

void ShowInFileManager(const QString& fileName, TDesktopFailed failed) {
    const QString folder = QFileInfo(fileName).absolutePath();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenWithDesktop(folder, std::move(failed));
        return;
    }
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{FileUrl(fileName).toString(QUrl::FullyEncoded)} << QString();
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(reply, &QDBusPendingCallWatcher::finished, reply, [reply, folder, failed = std::move(failed)] {
        if (reply->isError())
            OpenWithDesktop(folder, failed);
        reply->deleteLater();
    });
}

}  // namespace vidomir
