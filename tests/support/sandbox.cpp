#include "tests/support/sandbox.h"

#include <QDir>

namespace vidomir::test {

TSandbox::TSandbox() : FRoot("/tmp/vidomir-test-XXXXXX") {
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const QString folder = FRoot.filePath(QString(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP", "DISPLAY",
                                 "WAYLAND_DISPLAY", "PULSE_SERVER", "http_proxy", "https_proxy"})
        qunsetenv(variable);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // No notice is fetched unless a test serves it.
    qputenv("VIDOMIR_NOTICES_SITE", "");
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("LC_ALL", "C.UTF-8");
}

QList<QUrl>& OpenedUrls() {
    static QList<QUrl> urls;
    return urls;
}

QString NewFolder() {
    QTemporaryDir folder(QDir::tempPath() + "/моя 'папка' XXXXXX");
    folder.setAutoRemove(false);
    return folder.path() + '/';
}

}  // namespace vidomir::test
