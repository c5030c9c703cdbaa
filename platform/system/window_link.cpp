#include "platform/system/window_link.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <numeric>

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/system/descriptor.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"

namespace vidomir {
namespace {

constexpr QStringView kSocketPrefix = u"window-";
constexpr std::size_t kMaxConnections = 64;
// How long a sender waits for a receiver that has stopped reading.
constexpr timeval kSendLimit{.tv_sec = 5};

struct TFrameHeader {
    quint32_le Channel;
    quint32_le Sender;
    quint32_le PayloadSize;
};

QString SocketPath(TWindowHandle window) {
    return RuntimeFolder().append(kSocketPrefix) + QString::number(window);
}

QString NameLinkPath(const QString& className, const QString& caption) {
    return RuntimeFolder() + QString(className + '.' + caption).replace('/', '_');
}

// Calls bind() or connect() with the window's address.
bool Attach(const TDescriptor& socket, TWindowHandle window, int (*attach)(int, const sockaddr*, socklen_t)) {
    sockaddr_un address{.sun_family = AF_UNIX};
    const QByteArray path = QFile::encodeName(SocketPath(window));
    if (path.size() >= qsizetype{sizeof address.sun_path})
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return attach(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The process at the other end, provided that it runs as this user.
std::optional<qint64> TrustedPeer(const TDescriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
        return std::nullopt;
    return peer.pid;
}

TDescriptor Connect(TWindowHandle window) {
    TDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    setsockopt(connection.Get(), SOL_SOCKET, SO_SNDTIMEO, &kSendLimit, sizeof kSendLimit);
    return Attach(connection, window, connect) && TrustedPeer(connection) ? std::move(connection) : TDescriptor();
}

}  // namespace

TCopyData TCopyData::FromText(quint32 channel, const QString& text, TWindowHandle sender) {
    QByteArray payload((text.size() + 1) * 2, '\0');
    qToLittleEndian<char16_t>(text.constData(), text.size(), payload.data());
    return {channel, sender, payload};
}

QString TCopyData::Text() const {
    QString text(Payload.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(Payload.constData(), text.size(), text.data());
    return text.left(text.indexOf(QChar::Null));
}

QByteArray TFrameParser::Encode(const TCopyData& message) {
    const TFrameHeader header{quint32_le(message.Channel), quint32_le(message.Sender),
                              quint32_le(static_cast<quint32>(message.Payload.size()))};
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + message.Payload;
}

bool TFrameParser::Feed(const QByteArray& bytes, const std::function<void(TCopyData)>& deliver) {
    constexpr qsizetype kHeaderSize = sizeof(TFrameHeader);
    FPending += bytes;
    qsizetype used = 0;
    qsizetype frameSize = 0;
    while (FPending.size() - used >= kHeaderSize) {
        TFrameHeader header;
        std::memcpy(&header, FPending.constData() + used, kHeaderSize);
        if (header.PayloadSize > kMaxPayload)
            return false;
        frameSize = kHeaderSize + header.PayloadSize;
        if (FPending.size() - used < frameSize)
            break;
        deliver({header.Channel, header.Sender, FPending.mid(used + kHeaderSize, header.PayloadSize)});
        ++FDelivered;
        used += frameSize;
        frameSize = 0;
    }
    // What is left is at most one frame, and it gets room for all of it at once: appending would grow the room
    // to twice what it needs, and what it holds could never be told.
    if (used > 0 || FPending.capacity() < frameSize) {
        QByteArray rest;
        rest.reserve(std::max(frameSize, FPending.size() - used));
        rest.append(QByteArrayView(FPending).sliced(used));
        FPending = std::move(rest);
    }
    return true;
}

struct TLinkWindow::TSocket {
    explicit TSocket(TDescriptor descriptor, qint64 peer = 0)
        : Descriptor(std::move(descriptor)), Readable(Descriptor.Get(), QSocketNotifier::Read), Peer(peer) {
        Deadline.setSingleShot(true);
        Deadline.setInterval(kFrameTimeLimit);
    }

    TDescriptor Descriptor;
    QSocketNotifier Readable;
    qint64 Peer;
    TFrameParser Parser;
    // Runs while a frame is unfinished.
    QTimer Deadline;
    bool Expired = false;
};

TLinkWindow::TLinkWindow(const QString& className, const QString& caption, QObject* parent) : QObject(parent) {
    // Handles fit a signed 32-bit integer, which is how other programs read them from a command line.
    const TWindowHandle handle = QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max());
    TDescriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!Attach(listener, handle, bind) || listen(listener.Get(), SOMAXCONN) != 0)
        return;
    FHandle = handle;
    FListener = std::make_unique<TSocket>(std::move(listener));
    connect(&FListener->Readable, &QSocketNotifier::activated, this, &TLinkWindow::Accept);

    if (!className.isEmpty()) {
        FNameLink = NameLinkPath(className, caption);
        QFile::remove(FNameLink);
        QFile::link(NameOf(SocketPath(FHandle)), FNameLink);
    }
}

TLinkWindow::~TLinkWindow() {
    if (FHandle == 0)
        return;
    if (!FNameLink.isEmpty() && NameOf(QFile::symLinkTarget(FNameLink)) == NameOf(SocketPath(FHandle)))
        QFile::remove(FNameLink);
    QFile::remove(SocketPath(FHandle));
}

void TLinkWindow::Accept() {
    TDescriptor descriptor(accept4(FListener->Descriptor.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    const std::optional<qint64> peer = TrustedPeer(descriptor);
    if (!peer)
        return;
    TSocket& connection = FConnections.emplace_back(std::move(descriptor), *peer);
    // Queued, because reading may end the connection and with it the notifier.
    connect(&connection.Readable, &QSocketNotifier::activated, this, &TLinkWindow::ReadConnections,
            Qt::QueuedConnection);
    connect(&connection.Deadline, &QTimer::timeout, this, [this, &connection] {
        connection.Expired = true;
        QMetaObject::invokeMethod(this, &TLinkWindow::ReadConnections, Qt::QueuedConnection);
    });
    ReadConnections();
    if (FConnections.size() > kMaxConnections)
        FConnections.pop_front();
}

// All of them, oldest first: a sender that connects anew for each message is heard in its own order.
void TLinkWindow::ReadConnections() {
    FConnections.remove_if([this](TSocket& connection) { return connection.Expired || !Read(connection); });
    LimitHeldBytes();
}

// False when the connection has ended.
bool TLinkWindow::Read(TSocket& connection) {
    const quint64 deliveredBefore = connection.Parser.Delivered();
    const bool open = Receive(connection);
    // The time runs from the first byte of each frame.
    if (!connection.Parser.Unfinished())
        connection.Deadline.stop();
    else if (!connection.Deadline.isActive() || connection.Parser.Delivered() != deliveredBefore)
        connection.Deadline.start();
    return open;
}

qsizetype TLinkWindow::HeldBytes() const {
    return std::transform_reduce(FConnections.begin(), FConnections.end(), qsizetype{0}, std::plus(),
                                 [](const TSocket& connection) { return connection.Parser.Held(); });
}

// The largest goes first, so that a sender who claims much cannot keep out the short messages of others.
void TLinkWindow::LimitHeldBytes() {
    const auto held = [](const TSocket& a, const TSocket& b) { return a.Parser.Held() < b.Parser.Held(); };
    while (HeldBytes() > kMaxHeld)
        FConnections.erase(std::ranges::max_element(FConnections, held));
}

bool TLinkWindow::Receive(TSocket& connection) {
    const auto deliver = [&](TCopyData message) {
        message.SenderProcess = connection.Peer;
        QMetaObject::invokeMethod(
            this, [this, message] { emit Received(message); }, Qt::QueuedConnection);
    };
    // More than a socket buffers, yet a limit: a sender that never pauses cannot hold the window.
    constexpr int kChunksAtOnce = 16;
    char chunk[1 << 16];
    for (int i = 0; i < kChunksAtOnce; ++i) {
        const ssize_t size = recv(connection.Descriptor.Get(), chunk, sizeof chunk, 0);
        if (size < 0)
            return errno == EAGAIN || errno == EINTR;
        if (size == 0 || !connection.Parser.Feed(QByteArray(chunk, size), deliver))
            return false;
    }
    return true;
}

TWindowHandle FindWindow(const QString& className, const QString& caption) {
    const QString socketName = NameOf(QFile::symLinkTarget(NameLinkPath(className, caption)));
    const TWindowHandle window = socketName.mid(kSocketPrefix.size()).toUInt();
    // A killed program leaves its link and socket behind.
    return window != 0 && Connect(window) ? window : 0;
}

bool SendCopyData(TWindowHandle window, const TCopyData& message) {
    const TDescriptor connection = Connect(window);
    if (!connection || message.Payload.size() > TFrameParser::kMaxPayload)
        return false;
    const QByteArray frame = TFrameParser::Encode(message);
    for (QByteArrayView rest = frame; !rest.isEmpty();) {
        const ssize_t sent = send(connection.Get(), rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            rest = rest.sliced(sent);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace vidomir
