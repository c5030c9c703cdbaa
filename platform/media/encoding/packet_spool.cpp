#include "platform/media/encoding/packet_spool.h"

#include <QFile>
#include <cerrno>

#include <fcntl.h>

#include "platform/system/errors.h"
#include "platform/system/folders.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

const QString kSpoolError = QStringLiteral("Не удалось записать временный файл видео");

[[noreturn]] void FailSpool() {
    Fail(QString("%1. %2").arg(kSpoolError, SystemErrorText(errno)));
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
    if (!vidomir::WriteAt(FFile.Get(), data, size, offset))
        FailSpool();
}

void TPacketSpool::ReadAt(qint64 offset, void* data, qint64 size) const {
    if (!vidomir::ReadAt(FFile.Get(), data, size, offset))
        FailSpool();
}

}  // namespace vidomir
