// Short messages between the windows of the sibling programs, over local sockets. See docs/link.md.
#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <list>
#include <memory>

namespace vidomir {

// Names a socket in the runtime folder; 0 is no window.
using TWindowHandle = quint32;

struct TCopyData {
    quint32 Channel = 0;
    // The sender's own window, when it cares to name it.
    TWindowHandle Sender = 0;
    QByteArray Payload;
    // Filled in on arrival, from what the system knows about the connection.
    qint64 SenderProcess = 0;

    // A text travels as UTF-16LE with a terminating zero.
    static TCopyData FromText(quint32 channel, const QString& text, TWindowHandle sender = 0);
    QString Text() const;
};

// Cuts the bytes of one connection into messages.
class TFrameParser {
public:
    static constexpr quint32 kMaxPayload = 16 << 20;

    static QByteArray Encode(const TCopyData& message);
    // Hands over each message that the bytes complete. False when the stream is not to be trusted further.
    bool Feed(const QByteArray& bytes, const std::function<void(TCopyData)>& deliver);

    // Whether a frame has begun and is not complete yet.
    bool Unfinished() const { return !FPending.isEmpty(); }
    // The memory that the unfinished frame holds: all that its header claims.
    qsizetype Held() const { return FPending.capacity(); }
    // How many messages have been handed over.
    quint64 Delivered() const { return FDelivered; }

private:
    QByteArray FPending;
    quint64 FDelivered = 0;
};

// The receiving end. It hears only processes of the same user and never waits for a sender. A frame that is not
// complete within kFrameTimeLimit ends its connection, and so does the largest unfinished one whenever together
// they would hold more than kMaxHeld.
class TLinkWindow : public QObject {
    Q_OBJECT

public:
    // With a class name, FindWindow() finds this window by it and the caption.
    static constexpr std::chrono::seconds kFrameTimeLimit{3};
    // Two frames of the largest size.
    static constexpr qsizetype kMaxHeld = 2 * (TFrameParser::kMaxPayload + 12);

    explicit TLinkWindow(const QString& className = {}, const QString& caption = {}, QObject* parent = nullptr);
    ~TLinkWindow() override;

    // 0 when the socket could not be made.
    TWindowHandle Handle() const { return FHandle; }
    // What the unfinished frames of all connections hold together.
    qsizetype HeldBytes() const;

signals:
    // Emitted from the event loop, in the order of arrival; a receiver may show a modal dialog.
    void Received(const vidomir::TCopyData& message);

private:
    struct TSocket;

    void Accept();
    void ReadConnections();
    bool Read(TSocket& connection);
    bool Receive(TSocket& connection);
    void LimitHeldBytes();

    std::unique_ptr<TSocket> FListener;
    // Oldest first.
    std::list<TSocket> FConnections;
    TWindowHandle FHandle = 0;
    QString FNameLink;
};

// The live window of that class and caption, or 0.
TWindowHandle FindWindow(const QString& className, const QString& caption);
// Needs no event loop and does not wait for the receiver to act. False when nobody takes the message.
bool SendCopyData(TWindowHandle window, const TCopyData& message);

}  // namespace vidomir
