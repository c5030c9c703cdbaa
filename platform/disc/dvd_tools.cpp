#include "platform/disc/dvd_tools.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "platform/system/errors.h"
#include "platform/system/folders.h"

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

void Configure(QProcess& process, const TToolCall& call) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tools recode the file names of their XML into the locale's character set; ours are always UTF-8.
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("VIDEO_FORMAT", call.Standard == TVideoStandard::Ntsc ? "NTSC" : "PAL");
    process.setProcessEnvironment(environment);
    process.setProgram(call.Program);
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
        Fail("Bad: Shell Open - cmd.exe");
    return path;
}

bool RunDvdTool(const TToolCall& call, const std::stop_token& stop, const std::function<void(const QString&)>& onLine) {
    if (stop.stop_requested())
        return false;

    QEventLoop loop;
    TLineSplitter lines(onLine);
    QTimer silence;
    QProcess process;
    Configure(process, call);
    process.start();
    if (!process.waitForStarted())
        return false;

    silence.start(call.SilenceLimit);
    QObject::connect(&silence, &QTimer::timeout, &process, &QProcess::kill);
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
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace vidomir
