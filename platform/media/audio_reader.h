// Reads the sound of any media file as PCM of a chosen format.
#pragma once

#include <QString>
#include <memory>

#include "platform/media/pcm.h"

namespace vidomir {

// Positions are frames of the chosen format. Frame 0 is the first that was given to the file's encoder: a
// delay that the file declares is skipped. One thread at a time may use a reader.
class TAudioReader {
public:
    // Throws when the file is missing or holds no sound that can be decoded.
    explicit TAudioReader(const QString& fileName, TPcmFormat format = kMixFormat);
    ~TAudioReader();

    // Null in place of the exception.
    static std::unique_ptr<TAudioReader> TryOpen(const QString& fileName, TPcmFormat format = kMixFormat);

    // From the header; where that would be a guess, counted from the packets, once for all readers of the file.
    // The sound of a truncated file, or of one whose last packet is padded, ends earlier.
    qint64 LengthFrames();
    qint64 LengthMs() { return FFormat.MsOfFrames(LengthFrames()); }

    // Exact as far as the file's time stamps are. A position beyond the end leaves nothing to read.
    void Seek(qint64 frame);
    void SeekMs(qint64 ms) { Seek(FFormat.FramesOfMs(ms)); }

    // Fills the buffer with whole frames and returns the number of samples, which is smaller only at the
    // end. Damaged packets are passed over.
    size_t Read(std::span<qint16> samples);

private:
    class TDecoding;

    QString FFileName;
    TPcmFormat FFormat;
    std::unique_ptr<TDecoding> FDecoding;
    qint64 FLengthFrames = -1;
};

}  // namespace vidomir
