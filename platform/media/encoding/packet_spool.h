// Encoded packets kept on disk until their turn in the file comes. The file has no name, so it goes with the
// program however that ends.
#pragma once

#include "platform/media/ffmpeg.h"
#include "platform/system/descriptor.h"

namespace vidomir {

// One thread appends, and another reads back, in the same order, what has been appended. Every failure throws.
class TPacketSpool {
public:
    // Creates the file in the private temp folder.
    TPacketSpool();

    // The whole packet: its data, side data, times, time base, duration and flags.
    void Append(const AVPacket& packet);
    // The next packet, which must have been appended.
    ffmpeg::TPacket Next();

private:
    struct THeader {
        qint64 Pts;
        qint64 Dts;
        qint64 Duration;
        AVRational TimeBase;
        qint32 Flags;
        qint32 Size;
        qint32 SideData;
    };
    struct TSideHeader {
        qint32 Type;
        qint32 Size;
    };

    void Write(const void* data, qint64 size);
    void Read(void* data, qint64 size);

    TDescriptor FFile;
    // The appender's end and the reader's place.
    qint64 FEnd = 0;
    qint64 FRead = 0;
};

}  // namespace vidomir
