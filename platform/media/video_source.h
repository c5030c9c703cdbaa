// The video of one file as a row of frame slots of equal length.
#pragma once

#include <functional>
#include <memory>

#include "platform/media/video_frame.h"

namespace vidomir {

struct TVideoInfo {
    QSize Size{0, 0};
    // Frames a second, as a fraction.
    int RateNum = 0;
    int RateDen = 1;
    qint64 SlotCount = 0;

    double FrameRate() const { return static_cast<double>(RateNum) / RateDen; }
    qint64 DurationUs() const { return SlotStartUs(SlotCount); }
    qint64 SlotStartUs(qint64 slot) const;
    // The slot that is on the screen at that time; not limited to the file's length.
    qint64 SlotAt(qint64 timeUs) const;
};

enum class TVideoOpenResult { Opened, NotFound, UnknownFileType, NoVideo, NoDecoder, InvalidFormat, CannotConvert };

// A screen codec stores nothing while the screen stands still; here every slot has its picture all the same.
// One thread at a time may use a source.
class TVideoSource {
public:
    TVideoSource();
    ~TVideoSource();
    TVideoSource(TVideoSource&&) noexcept;
    TVideoSource& operator=(TVideoSource&&) noexcept;

    TVideoOpenResult Open(const QString& fileName);
    bool IsOpen() const { return FDecoder != nullptr; }
    // The rest needs an open source.
    const TVideoInfo& Info() const;

    // Makes Frame() the picture of that slot, decoding from a key frame when it has to. `abandon` is asked
    // before each packet; when it says yes the result is false and the next call goes on from there.
    bool MoveTo(qint64 slot, const std::function<bool()>& abandon = {});
    const TVideoFrame& Frame() const;
    // Not empty when Frame() is not to be trusted: the file is damaged or breaks off before the slot.
    const QString& Damage() const;

private:
    class TDecoder;

    std::unique_ptr<TDecoder> FDecoder;
};

}  // namespace vidomir
