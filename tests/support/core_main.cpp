// Entry point of the tests that need no window.

#include <QGuiApplication>

#include <gmock/gmock.h>

#include "tests/support/sandbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const vidomir::test::TSandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
