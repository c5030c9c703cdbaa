// The real program under a limit on the size of the files that it writes, as `ulimit -f` sets.

#include <QProcess>
#include <csignal>

#include <sys/resource.h>

#include "common/paths.h"
#include "project/document/recent_projects.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

// Started as a shell starts it, with the signal at its default, the editor must take a file past the limit for a
// write error, as on a full disk, rather than end with the unsaved project.
TEST(FileSizeLimit, TheEditorIgnoresTheSignalThatWouldEndIt) {
    const QString project = MakeProject().XMLProjectFile;
    // Or the welcome page would start a real browser.
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");
    QProcess editor;
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    editor.start(ProgramPath() + "../bin/vidomir-editor", {project});
    ASSERT_TRUE(WaitUntil([&] { return TRecentProjects().PathProjects().value(0) == project; }));

    // The signals that it ignores, as the system tells them.
    QFile status(QString("/proc/%1/status").arg(editor.processId()));
    ASSERT_TRUE(status.open(QFile::ReadOnly));
    quint64 ignored = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    EXPECT_TRUE(ignored & (quint64{1} << (SIGXFSZ - 1)));
    editor.kill();
    editor.waitForFinished();
}

}  // namespace
}  // namespace vidomir::test
