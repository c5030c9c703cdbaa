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
        Fail(QString("%1: %2").arg(kSpoolError, QString::fromLocal8Bit(std::strerror(errno))));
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
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = pwrite(FFile.Get(), bytes, std::size_t(size), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            Fail(QString("%1: %2").arg(kSpoolError, QString::fromLocal8Bit(std::strerror(errno))));
        bytes += written;
        offset += written;
        size -= written;
    }
}

void TPacketSpool::ReadAt(qint64 offset, void* data, qint64 size) const {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t read = pread(FFile.Get(), bytes, std::size_t(size), offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            Fail(QString("%1: %2").arg(kSpoolError, QString::fromLocal8Bit(std::strerror(errno))));
        bytes += read;
        offset += read;
        size -= read;
    }
}

}  // namespace vidomir
