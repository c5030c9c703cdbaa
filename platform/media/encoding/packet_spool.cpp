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
const QString kMemoryError = QStringLiteral("Недостаточно памяти для видео");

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
    const THeader header{packet.pts,   packet.dts,  packet.duration,       packet.time_base,
                         packet.flags, packet.size, packet.side_data_elems};
    Write(&header, sizeof header);
    Write(packet.data, packet.size);
    for (const AVPacketSideData& side : std::span(packet.side_data, packet.side_data_elems)) {
        const TSideHeader sideHeader{side.type, qint32(side.size)};
        Write(&sideHeader, sizeof sideHeader);
        Write(side.data, qint64(side.size));
    }
}

ffmpeg::TPacket TPacketSpool::Next() {
    THeader header{};
    Read(&header, sizeof header);
    ffmpeg::TPacket packet = ffmpeg::NewPacket();
    ffmpeg::Check(av_new_packet(packet.get(), header.Size), kMemoryError);
    Read(packet->data, header.Size);
    for (int index = 0; index < header.SideData; ++index) {
        TSideHeader side{};
        Read(&side, sizeof side);
        uint8_t* data = av_packet_new_side_data(packet.get(), AVPacketSideDataType(side.Type), side.Size);
        if (!data)
            ffmpeg::Check(AVERROR(ENOMEM), kMemoryError);
        Read(data, side.Size);
    }
    packet->pts = header.Pts;
    packet->dts = header.Dts;
    packet->duration = header.Duration;
    packet->time_base = header.TimeBase;
    packet->flags = header.Flags;
    return packet;
}

void TPacketSpool::Write(const void* data, qint64 size) {
    if (!vidomir::WriteAt(FFile.Get(), data, size, FEnd))
        FailSpool();
    FEnd += size;
}

void TPacketSpool::Read(void* data, qint64 size) {
    if (!vidomir::ReadAt(FFile.Get(), data, size, FRead))
        FailSpool();
    FRead += size;
}

}  // namespace vidomir
