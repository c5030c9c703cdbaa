#include "platform/disc/dvd_tools.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include "platform/system/errors.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

// Progress lines end with a bare carriage return, so either character ends a line.
class TLineSplitter {
public:
    explicit TLineSplitter(const std::function<void(const QString&)>& onLine) : FOnLine(onLine) {}

    void Feed(const QByteArray& bytes) {
        for (const char byte : bytes) {
            if (byte == '\n' || byte == '\r')
                Flush();
            else
                FLine += byte;
        }
    }

    void Flush() {
        if (!FLine.isEmpty())
            FOnLine(QString::fromUtf8(std::exchange(FLine, {})));
    }

private:
    const std::function<void(const QString&)>& FOnLine;
    QByteArray FLine;
};

// Below this a tool's write may well have failed for want of room.
constexpr qint64 kLowSpaceBytes = 4 << 20;
// The files that a DVD tool writes are few; a folder with more is not searched further.
constexpr int kMostFilesSearched = 1000;

// The package that brings the tool, where it is not the tool's own name.
QString PackageOf(const QString& tool) {
    return tool == "spumux" ? QStringLiteral("dvdauthor") : tool;
}

QString ToolName(const TToolCall& call) {
    return QFileInfo(call.Program).fileName();
}

// A full disk or a reached file size limit in the folder, or nothing.
QString WriteReason(const QString& folder) {
    if (folder.isEmpty())
        return {};
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(folder).constData(), &disk) == 0) {
        const qint64 freeBytes = static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
        if (freeBytes < kLowSpaceBytes)
            return SystemErrorText(ENOSPC) + QString(" В папке \"%1\" свободно %2 КБ.")
                                                 .arg(QFileInfo(folder).absoluteFilePath())
                                                 .arg(freeBytes / 1024);
    }
    struct rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    const auto largest = static_cast<qint64>(limit.rlim_cur);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    for (int count = 0; files.hasNext() && count < kMostFilesSearched; ++count) {
        if (files.nextFileInfo().size() >= largest)
            return SystemErrorText(EFBIG) + QString(" Размер файла ограничен %1 КБ.").arg(largest / 1024);
    }
    return {};
}

// Why the tool failed, from where it wrote and how it ended.
QString FailureReason(const TToolCall& call, const QProcess& process, bool stuck) {
    if (QString reason = WriteReason(call.WrittenFolder); !reason.isEmpty())
        return reason;
    const QString name = ToolName(call);
    if (stuck)
        return QString("Программа \"%1\" долго не отвечала и была остановлена.").arg(name);
    if (process.exitStatus() == QProcess::CrashExit)
        return QString("Программа \"%1\" аварийно завершилась.").arg(name);
    return QString("Программа \"%1\" завершилась с ошибкой (код %2).").arg(name).arg(process.exitCode());
}

void Configure(QProcess& process, const TToolCall& call) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tools recode the file names of their XML into the locale's character set; ours are always UTF-8.
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("VIDEO_FORMAT", call.Standard == TVideoStandard::Ntsc ? "NTSC" : "PAL");
    process.setProcessEnvironment(environment);
    process.setProgram(call.Program);
    EndWithThisProgram(process);
    process.setArguments(call.Arguments);
    process.setStandardInputFile(call.InputFile.isEmpty() ? QProcess::nullDevice() : call.InputFile);
    if (call.OutputFile.isEmpty()) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setStandardOutputFile(call.OutputFile);
        process.setReadChannel(QProcess::StandardError);
    }
}

}  // namespace

QString FindDvdTool(const QString& name) {
    QString path = QStandardPaths::findExecutable(name, {ProgramFolder() + "LibAV/Dvd"});
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        Fail(QString("Не найдена программа \"%1\", без которой DVD не создать. Её можно установить из пакета \"%2\".")
                 .arg(name, PackageOf(name)));
    return path;
}

QString ToolErrorReason(const TToolCall& call) {
    const QString reason = WriteReason(call.WrittenFolder);
    return reason.isEmpty() ? QString("Программа \"%1\" сообщила об ошибке.").arg(ToolName(call)) : reason;
}

QString WithToolsWords(const QString& reason, const QString& line) {
    return line.isEmpty() ? reason : reason + '\n' + line;
}

TToolEnd RunDvdTool(const TToolCall& call, const std::stop_token& stop,
                    const std::function<void(const QString&)>& onLine) {
    if (stop.stop_requested())
        return {};

    QEventLoop loop;
    TLineSplitter lines(onLine);
    QTimer silence;
    QProcess process;
    Configure(process, call);
    process.start();
    if (!process.waitForStarted())
        return {.Reason = QString("Не удалось запустить программу \"%1\".").arg(ToolName(call))};

    bool stuck = false;
    silence.start(call.SilenceLimit);
    QObject::connect(&silence, &QTimer::timeout, &process, [&] {
        stuck = true;
        process.kill();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] {
        silence.start();
        lines.Feed(process.readAll());
    });
    // By name, from the thread that stops: ThreadSanitizer does not see the lock of Qt's event queue, and would
    // take a slot object made there for a race.
    const std::stop_callback onStop(stop, [&] { QMetaObject::invokeMethod(&process, "kill", Qt::QueuedConnection); });
    loop.exec();

    lines.Feed(process.readAll());
    lines.Flush();
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return {.Succeeded = true};
    if (stop.stop_requested())
        return {};
    return {.Reason = FailureReason(call, process, stuck)};
}

}  // namespace vidomir
