#include "platform/media/encoding/packet_spool.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <fcntl.h>

#include "platform/system/errors.h"
#include "platform/system/folders.h"

namespace vidomir {
namespace {

const QString kSpoolError = QStringLiteral("Не удалось записать временный файл видео");

[[noreturn]] void FailSpool() {
    Fail(QString("%1: %2").arg(kSpoolError, QString::fromLocal8Bit(std::strerror(errno))));
}

// Repeats a read or a write, which may do only part of its work, until all is done.
template <typename TByte, typename TCall>
void Whole(TByte* bytes, qint64 size, qint64 offset, TCall call) {
    while (size > 0) {
        const ssize_t done = call(bytes, std::size_t(size), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            FailSpool();
        bytes += done;
        offset += done;
        size -= done;
    }
}

}  // namespace

TPacketSpool::TPacketSpool() {
    const QByteArray folder = QFile::encodeName(TempFolder());
    FFile = TDescriptor(open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!FFile) {
        // A file system without unnamed files: the name goes at once.
        QByteArray name = folder + "spool-XXXXXX";
        FFile = TDescriptor(mkostemp(name.data(), O_CLOEXEC));
        if (FFile)
            unlink(name.constData());
    }
    if (!FFile)
        FailSpool();
}

void TPacketSpool::Append(const AVPacket& packet) {
    const THeader header{packet.pts, packet.dts, packet.duration, packet.flags, packet.size};
    WriteAt(FEnd, &header, sizeof header);
    WriteAt(FEnd + qint64(sizeof header), packet.data, packet.size);
    FEnd += qint64(sizeof header) + packet.size;
}

ffmpeg::TPacket TPacketSpool::Next(AVRational timeBase) {
    THeader header{};
    ReadAt(FRead, &header, sizeof header);
    ffmpeg::TPacket packet = ffmpeg::NewPacket();
    ffmpeg::Check(av_new_packet(packet.get(), header.Size), "Недостаточно памяти для видео");
    ReadAt(FRead + qint64(sizeof header), packet->data, header.Size);
    FRead += qint64(sizeof header) + header.Size;
    packet->pts = header.Pts;
    packet->dts = header.Dts;
    packet->duration = header.Duration;
    packet->flags = header.Flags;
    packet->time_base = timeBase;
    return packet;
}

void TPacketSpool::WriteAt(qint64 offset, const void* data, qint64 size) {
    Whole(static_cast<const char*>(data), size, offset,
          [this](const char* bytes, std::size_t count, qint64 at) { return pwrite(FFile.Get(), bytes, count, at); });
}

void TPacketSpool::ReadAt(qint64 offset, void* data, qint64 size) const {
    Whole(static_cast<char*>(data), size, offset,
          [this](char* bytes, std::size_t count, qint64 at) { return pread(FFile.Get(), bytes, count, at); });
}

}  // namespace vidomir
