#include "tests/support/sandbox.h"

#include <QDir>

#include "tests/support/support.h"

namespace vidomir::test {

namespace {

QString& OpenerFolder() {
    static QString folder;
    return folder;
}

// Notes its argument, and fails as the desktop's own opener does when it finds no program for it.
constexpr char kOpenerStandIn[] = R"(#!/bin/sh
folder=$(dirname "$0")
printf '%s\n' "$1" >>"$folder/opened"
if [ -e "$folder/fails" ]; then
    echo "xdg-open: no method available for opening '$1'" >&2
    exit 3
fi
)";

}  // namespace

TSandbox::TSandbox() : FRoot("/tmp/vidomir-test-XXXXXX") {
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
        const QString folder = FRoot.filePath(QString(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(folder));
    }
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_CURRENT_DESKTOP", "DISPLAY",
          "WAYLAND_DISPLAY", "PULSE_SERVER", "http_proxy", "https_proxy"})
        qunsetenv(variable);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // No notice is fetched unless a test serves it.
    qputenv("VIDOMIR_NOTICES_SITE", "");
    OpenerFolder() = FRoot.filePath("opener") + '/';
    const QString opener = PutFile(OpenerFolder() + "xdg-open", kOpenerStandIn);
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(OpenerFolder()) + ':' + qgetenv("PATH"));
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("LC_ALL", "C.UTF-8");
}

QList<QUrl> OpenedUrls(qsizetype atLeast) {
    QList<QUrl> urls;
    const bool noted = WaitUntil([&] {
        urls.clear();
        QFile file(OpenerFolder() + "opened");
        if (file.open(QFile::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    urls << QUrl::fromEncoded(line);
            }
        }
        return urls.size() >= atLeast;
    });
    EXPECT_TRUE(noted) << "the opener was given " << urls.size() << " of " << atLeast;
    return urls;
}

void ForgetOpenedUrls() {
    QFile::remove(OpenerFolder() + "opened");
}

void SetOpenerFails(bool fails) {
    if (fails)
        PutFile(OpenerFolder() + "fails", "");
    else
        QFile::remove(OpenerFolder() + "fails");
}

QString NewFolder() {
    QTemporaryDir folder(QDir::tempPath() + "/моя 'папка' XXXXXX");
    folder.setAutoRemove(false);
    return folder.path() + '/';
}

}  // namespace vidomir::test
