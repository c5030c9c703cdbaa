// The inputs through which the program feeds an encode task with pictures and sound of its own making.
// An adapter outlives the tasks that read it. Its events come on the encoder's threads and may throw.
#pragma once

#include "platform/media/encode_inputs.h"
#include "platform/media/handle_table.h"

namespace vidomir {

inline const QString kFrameInputFormat = QStringLiteral("frameinput");
inline const QString kWaveInputFormat = QStringLiteral("waveinput");

struct TInputFrameInfo {
    // Microseconds.
    qint64 TimeStamp = 0;
    qint64 FrameNumber = 0;
    int Width = 0;
    int Height = 0;
    // Which of the pieces that are read at once asks; the first is 0.
    int Piece = 0;
};

constexpr int kFrameGiven = 0;
constexpr int kNoMoreFrames = -1;

// Its input name has the keys "a" (the handle), "r" ("12/1", "29.97/1") and "s" ("640*480").
// The encoder repeats or drops its frames to reach the output's rate.
class TFrameInputAdapter {
public:
    qint64 Handle() const { return FHandle.Number(); }
    QString InputName(TFrameRate rate, QSize size) const;

    std::function<void()> OnReadHeader;
    // The canvas still holds the previous frame. Returns kFrameGiven or kNoMoreFrames.
    std::function<int(TFrameCanvas&, const TInputFrameInfo&)> OnReadFrameCanvas;
    // No frame is asked for after this. Only the task's end tells whether the file is complete.
    std::function<void()> OnReadClose;
    // Where the frames may also be read from afresh. Set it to let an encoder read them in pieces at once, each
    // piece on a thread of its own, which then call OnReadFrameCanvas at the same time.
    std::function<TPieceStarts()> OnPieceStarts;
    // No frame of that piece is asked for after this.
    std::function<void(int piece)> OnPieceClose;

private:
    TTableHandle<TFrameInputAdapter> FHandle{*this};
};

struct TInputWaveInfo {
    // Of the buffer's first sample: in microseconds, and in samples of one channel.
    qint64 TimeStamp = 0;
    qint64 SampleNumber = 0;
};

// Its input name has the keys "a" (the handle), "r" (Hz), "c" (channels) and "f" (bits).
class TWaveInputAdapter {
public:
    qint64 Handle() const { return FHandle.Number(); }
    QString InputName(const TWaveFormat& format = {}) const;

    // Fills the start of the buffer, which is aligned for samples, and returns the number of bytes, kReadStop
    // or kReadEnd.
    std::function<int(std::span<std::byte>, const TInputWaveInfo&)> OnReadWave;

private:
    TTableHandle<TWaveInputAdapter> FHandle{*this};
};

// The openers that stand in the input table.
TEncodeInput OpenFrameInput(const TInputName& name);
TEncodeInput OpenWaveInput(const TInputName& name);

}  // namespace vidomir
