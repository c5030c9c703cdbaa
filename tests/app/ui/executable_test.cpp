// The real program as a process of its own. What it has opened is read from its list of recent projects.

#include <QProcess>

#include "common/paths.h"
#include "platform/system/window_link.h"
#include "project/document/recent_projects.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

class TProgram : public QProcess {
public:
    TProgram(const QString& program, const QStringList& arguments) {
        setProcessChannelMode(ForwardedChannels);
        start(program, arguments);
    }
    ~TProgram() override { End(); }

    void End() {
        kill();
        waitForFinished();
    }
    bool ExitsCleanly() {
        return WaitUntil([this] { return state() == NotRunning; }) && exitStatus() == NormalExit && exitCode() == 0;
    }
};

bool WaitUntilOpened(const QString& project) {
    return WaitUntil([&] { return TRecentProjects().PathProjects().value(0) == project; });
}

TEST(Executable, OpensItsArgumentStaysSingleAndTakesTheRecordersProject) {
    const QString editorProgram = ProgramPath() + "../bin/vidomir-editor";
    const QString first = MakeProject().XMLProjectFile;
    const QString recorded = MakeProject().XMLProjectFile;
    const QString third = MakeProject().XMLProjectFile;
    // Or the welcome page would start a real browser.
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");

    TProgram editor(editorProgram, {first});
    ASSERT_TRUE(WaitUntilOpened(first));

    qputenv("STAND_IN_PROJECT", recorded.toUtf8());
    TProgram recorder(ProgramPath() + "Vidomir.exe", {QString::number(FindWindow("TMainForm", "Видомир"))});
    ASSERT_TRUE(WaitUntilOpened(recorded));

    EXPECT_TRUE(TProgram(editorProgram, {third}).ExitsCleanly());
    EXPECT_TRUE(recorder.ExitsCleanly());
    EXPECT_EQ(editor.state(), QProcess::Running);
    EXPECT_FALSE(TRecentProjects().PathProjects().contains(third));

    // A killed editor leaves its lock and its socket behind.
    editor.End();
    const TProgram restarted(editorProgram, {QString(third).replace(' ', "$space$")});
    EXPECT_TRUE(WaitUntilOpened(third));
}

}  // namespace
}  // namespace vidomir::test
