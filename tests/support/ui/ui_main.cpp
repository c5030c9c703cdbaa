// Entry point of the window tests. Each process has a display of its own, so tests that run side by side
// share neither the focus nor the clipboard.

#include <QApplication>
#include <QProcess>
#include <csignal>

#include <gmock/gmock.h>
#include <sys/prctl.h>

#include "common/ui/skin.h"
#include "tests/support/sandbox.h"

namespace {

class TVirtualDisplay {
public:
    TVirtualDisplay() {
        FServer.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        FServer.setStandardErrorFile(QProcess::nullDevice());
        FServer.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset"});
        while (!FServer.canReadLine()) {
            if (!FServer.waitForReadyRead(60'000))
                qFatal("Xvfb did not start");
        }
        qputenv("DISPLAY", ':' + FServer.readLine().trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }

    ~TVirtualDisplay() {
        FServer.terminate();
        FServer.waitForFinished();
    }

private:
    QProcess FServer;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const vidomir::test::TSandbox sandbox;
    const TVirtualDisplay display;
    QApplication application(argc, argv);
    vidomir::ApplySkin();
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
