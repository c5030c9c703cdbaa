#include "platform/system/window_link.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include "platform/system/folders.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

class WindowLink : public testing::Test {
protected:
    WindowLink() {
        QObject::connect(&Window, &TLinkWindow::Received,
                         [this](const TCopyData& message) { Heard.push_back(message); });
    }

    void ConnectAndWrite(QLocalSocket& socket, const QByteArray& bytes) const {
        socket.connectToServer(RuntimeFolder() + "window-" + QString::number(Window.Handle()));
        socket.write(bytes);
        ASSERT_TRUE(socket.waitForBytesWritten());
    }

    TLinkWindow Window{"TMainForm", "Видомир"};
    std::vector<TCopyData> Heard;
};

TEST_F(WindowLink, MessagesArriveInOrderWithTheirSender) {
    ASSERT_EQ(FindWindow("TMainForm", "Видомир"), Window.Handle());
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(SendCopyData(Window.Handle(), TCopyData::FromText(6, QString("Шаг %1").arg(i), 42)));
    ASSERT_TRUE(WaitUntil([&] { return Heard.size() == 20; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Heard[i].Text(), QString("Шаг %1").arg(i));
    EXPECT_EQ(Heard[0].Channel, 6u);
    EXPECT_EQ(Heard[0].Sender, 42u);
    EXPECT_EQ(Heard[0].SenderProcess, QCoreApplication::applicationPid());
}

TEST_F(WindowLink, StalledAndOversizedSendersHoldNobodyUp) {
    QLocalSocket stalled;
    QLocalSocket oversized;
    QLocalSocket honest;
    ConnectAndWrite(stalled, QByteArray::fromHex("00000000 00000000 10000000 4100"));
    ConnectAndWrite(oversized, QByteArray::fromHex("00000000 00000000 ffffff7f 4100"));
    ConnectAndWrite(honest, QByteArray::fromHex("06000000 00000000 06000000 4f00 6b00 0000"));
    ASSERT_TRUE(WaitUntil([&] { return !Heard.empty() && oversized.state() == QLocalSocket::UnconnectedState; }));
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].Text(), "Ok");
}

TEST_F(WindowLink, WhatAKilledProgramLeftIsNoWindow) {
    PutFile(RuntimeFolder() + "window-77", "");
    QFile::link("window-77", RuntimeFolder() + "TMainFormRekord.Запись экрана");
    EXPECT_EQ(FindWindow("TMainFormRekord", "Запись экрана"), 0u);
    EXPECT_FALSE(SendCopyData(77, TCopyData::FromText(0, "Close")));

    const TLinkWindow next("TMainFormRekord", "Запись экрана");
    EXPECT_EQ(FindWindow("TMainFormRekord", "Запись экрана"), next.Handle());
}

}  // namespace
}  // namespace vidomir::test
