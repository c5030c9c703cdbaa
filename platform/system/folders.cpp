#include "platform/system/folders.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/files.h"

namespace vidomir {
namespace {

QString Standard(QStandardPaths::StandardLocation location) {
    return WithSeparator(QStandardPaths::writableLocation(location));
}

// In a folder that all users share, somebody else may have taken the name first.
bool MakePrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    mkdir(name.constData(), S_IRWXU);
    struct stat status {};
    return lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           chmod(name.constData(), S_IRWXU) == 0;
}

QString PrivateFolder(const QString& preferred, const QString& nameInCache) {
    if (!preferred.isEmpty() && MakePrivateFolder(preferred))
        return WithSeparator(preferred);
    const QString cache = Standard(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(cache);
    MakePrivateFolder(cache + nameInCache);
    return WithSeparator(cache + nameInCache);
}

}  // namespace

QString ProgramFolder() {
    // Unlike QCoreApplication's answer, this one needs no application object.
    static const QString folder = FolderOf(QFile::symLinkTarget("/proc/self/exe"));
    return folder;
}

QString AppDataFolder() {
    return Standard(QStandardPaths::GenericDataLocation);
}

QString DocumentsFolder() {
    return Standard(QStandardPaths::DocumentsLocation);
}

QString VideosFolder() {
    const QString folder = Standard(QStandardPaths::MoviesLocation);
    return !folder.isEmpty() && QDir().mkpath(folder) ? folder : QString();
}

QString TempFolder() {
    return PrivateFolder(QDir::tempPath() + "/vidomir-" + QString::number(geteuid()), "vidomir-temp");
}

QString StateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString folder = WithSeparator(state.startsWith('/') ? state : QDir::homePath() + "/.local/state");
    QDir().mkpath(folder);
    return PrivateFolder(folder + "vidomir", "vidomir-state");
}

QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return PrivateFolder(runtime.isEmpty() ? TempFolder() + "run" : WithSeparator(runtime) + "vidomir", "vidomir-run");
}

}  // namespace vidomir
