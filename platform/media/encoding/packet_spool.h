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

    // The packet's data, times, duration and flags; its side data stays out.
    void Append(const AVPacket& packet);
    // The next packet, which must have been appended; its time base is `timeBase`.
    ffmpeg::TPacket Next(AVRational timeBase);

private:
    struct THeader {
        qint64 Pts;
        qint64 Dts;
        qint64 Duration;
        qint32 Flags;
        qint32 Size;
    };

    void WriteAt(qint64 offset, const void* data, qint64 size);
    void ReadAt(qint64 offset, void* data, qint64 size) const;

    TDescriptor FFile;
    // The appender's end and the reader's place.
    qint64 FEnd = 0;
    qint64 FRead = 0;
};

}  // namespace vidomir
