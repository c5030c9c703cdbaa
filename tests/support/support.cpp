#include "tests/support/support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTimer>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.left(200).toStdString());
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}
QT_END_NAMESPACE

namespace vidomir::test {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    // Conditions that other threads or processes make true post no event here.
    QTimer wakeUp;
    wakeUp.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QString PutFile(const QString& fileName, const QByteArray& content) {
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    EXPECT_TRUE(file.open(QFile::WriteOnly) && file.write(content) == content.size()) << fileName;
    return fileName;
}

QByteArray FileContent(const QString& fileName) {
    QFile file(fileName);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

QString PutSparseFile(const QString& fileName, const QByteArray& beginning, qint64 size) {
    QFile file(PutFile(fileName, beginning));
    EXPECT_TRUE(file.resize(size)) << fileName;
    return fileName;
}

double PeakMemoryMib() {
    QFile status("/proc/self/status");
    EXPECT_TRUE(status.open(QFile::ReadOnly));
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    const bool succeeded =
        process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    EXPECT_TRUE(succeeded) << program << ' ' << arguments.join(' ') << '\n'
                           << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

}  // namespace vidomir::test
