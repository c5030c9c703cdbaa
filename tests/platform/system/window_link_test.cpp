#include "platform/system/window_link.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <array>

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
    // A frame that is never completed is dropped, and its sender with it.
    EXPECT_TRUE(WaitUntil([&] { return stalled.state() == QLocalSocket::UnconnectedState; }));
}

TEST_F(WindowLink, UnfinishedFramesHoldLittleTogether) {
    // Each sender claims the most that a frame may hold and sends all but its last two bytes.
    const QByteArray frame =
        TFrameParser::Encode(TCopyData::FromText(6, QString(TFrameParser::kMaxPayload / 2 - 1, u'я')));
    std::array<QLocalSocket, 4> senders;
    for (QLocalSocket& sender : senders) {
        sender.connectToServer(RuntimeFolder() + "window-" + QString::number(Window.Handle()));
        sender.write(frame.chopped(2));
    }
    const auto connected = [&] {
        return std::ranges::count_if(
            senders, [](const QLocalSocket& sender) { return sender.state() == QLocalSocket::ConnectedState; });
    };
    const auto allWritten = [&] {
        return std::ranges::all_of(senders, [](const QLocalSocket& sender) {
            return sender.state() != QLocalSocket::ConnectedState || sender.bytesToWrite() == 0;
        });
    };
    ASSERT_TRUE(WaitUntil([&] { return connected() == 2 && allWritten(); }));
    EXPECT_LE(Window.HeldBytes(), TLinkWindow::kMaxHeld);

    // Those that are left are heard as soon as they end their frames.
    for (QLocalSocket& sender : senders) {
        if (sender.state() == QLocalSocket::ConnectedState)
            sender.write(frame.right(2));
    }
    ASSERT_TRUE(WaitUntil([&] { return Heard.size() == 2; }));
    EXPECT_EQ(Heard[1].Payload.size(), TFrameParser::kMaxPayload);
    EXPECT_TRUE(WaitUntil([&] { return Window.HeldBytes() == 0; }));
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
