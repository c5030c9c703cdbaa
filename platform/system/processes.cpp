#include "platform/system/processes.h"

#include <QDir>
#include <QProcess>
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

#include "platform/system/files.h"

namespace vidomir {
namespace {

// The files of /proc claim to be empty, so they are read to their end.
QByteArrayList ReadList(const QString& fileName) {
    QFile file(fileName);
    return file.open(QFile::ReadOnly) ? file.readAll().split('\0') : QByteArrayList();
}

bool SharesRuntimeFolder(const QString& process) {
    constexpr QByteArrayView kPrefix = "XDG_RUNTIME_DIR=";
    for (const QByteArray& entry : ReadList(process + "/environ")) {
        if (entry.startsWith(kPrefix))
            return entry.sliced(kPrefix.size()) == qgetenv("XDG_RUNTIME_DIR");
    }
    return qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
}

// The kernel names a process after the file that was started, cut to 15 bytes. When that was a script or
// a link, "exe" is something else and the file stands early in the command line.
QString ExecutableOf(const QString& process) {
    const QString image = QFile::symLinkTarget(process + "/exe");
    if (image.isEmpty())
        return {};
    const QByteArray started = ReadList(process + "/comm").value(0).trimmed();
    const auto wasStarted = [&](const QString& path) { return QFile::encodeName(NameOf(path)).left(15) == started; };
    if (!wasStarted(image)) {
        for (const QByteArray& argument : ReadList(process + "/cmdline").mid(0, 3)) {
            if (wasStarted(QFile::decodeName(argument)))
                return QFile::decodeName(argument);
        }
    }
    return image;
}

}  // namespace

std::vector<TProcessInfo> ListOwnProcesses() {
    std::vector<TProcessInfo> processes;
    for (const QFileInfo& entry : QDir("/proc").entryInfoList({"[0-9]*"}, QDir::Dirs, QDir::NoSort)) {
        const qint64 id = entry.fileName().toLongLong();
        if (id == getpid() || entry.ownerId() != geteuid() || !SharesRuntimeFolder(entry.filePath()))
            continue;
        if (QString executable = ExecutableOf(entry.filePath()); !executable.isEmpty())
            processes.push_back({id, std::move(executable)});
    }
    return processes;
}

bool EndProcess(qint64 id) {
    return id > 0 && kill(static_cast<pid_t>(id), SIGKILL) == 0;
}

void EndWithThisProgram(QProcess& process) {
    const pid_t editor = getpid();
    // Runs in the new process between fork and exec, where only async-signal-safe calls are allowed.
    process.setChildProcessModifier([editor] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The editor may have ended before the signal was asked for.
        if (getppid() != editor)
            _exit(127);
    });
}

qint64 StartDetached(const QString& program, const QStringList& arguments) {
    qint64 id = 0;
    return QProcess::startDetached(program, arguments, {}, &id) ? id : 0;
}

}  // namespace vidomir
