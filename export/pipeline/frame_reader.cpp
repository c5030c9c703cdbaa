#include "export/pipeline/frame_reader.h"

#include "platform/system/errors.h"

namespace vidomir {
namespace {

// Frame times are rounded on both sides; a time this near to a frame's start belongs to that frame.
constexpr qint64 kToleranceUs = 500;

}  // namespace

std::vector<TRecFile> SegmentsWithin(const TRecording& recording, qint64 startPosUs, qint64 endPosUs) {
    std::vector<TRecFile> segments;
    std::ranges::copy_if(recording.ArrFileName, std::back_inserter(segments), [&](const TRecFile& segment) {
        return std::min(segment.EndPos, endPosUs) - std::max(segment.StartPos, startPosUs) > kToleranceUs;
    });
    return segments;
}

TGetF::TGetF(TRecording recording, qint64 startPosUs, qint64 endPosUs)
    : FRecording(std::move(recording)), FStartPosUs(startPosUs), FEndPosUs(endPosUs), FWorker([this] { Execute(); }) {}

TGetF::~TGetF() {
    {
        const std::lock_guard lock(FMutex);
        FStopFrameGrabber = true;
        FChanged.notify_all();
    }
    // Also ends the long way from a key frame to the range's start.
    FGrabber.Close();
}

QImage TGetF::FrameAt(qint64 timeUs, std::stop_token stop) {
    std::unique_lock lock(FMutex);
    FWantedUs = timeUs;
    FChanged.notify_all();
    FChanged.wait(lock, stop, [this] { return FOver || !FrameIsWanted(); });
    if (FrameIsWanted() && !FError.isEmpty())
        Fail(FError);
    TVideoFrame frame = FFrame;
    lock.unlock();
    if (std::exchange(FPictureId, frame.PictureId()) != frame.PictureId())
        frame.CopyTo(FBitmap);
    // The picture is let go under the lock, so that the reader, which frees it when it is the last to hold it,
    // does so after this copy in a way that the thread checker sees too: FFmpeg counts a buffer's owners with
    // atomics of its own.
    lock.lock();
    frame = TVideoFrame();
    return FBitmap;
}

bool TGetF::FrameIsWanted() const {
    return FBitmapEndUs <= FWantedUs + kToleranceUs;
}

void TGetF::Execute() {
    QString error;
    try {
        for (const TRecFile& segment : SegmentsWithin(FRecording, FStartPosUs, FEndPosUs)) {
            ReadSegment(segment);
            const std::lock_guard lock(FMutex);
            if (FStopFrameGrabber)
                break;
        }
    } catch (const std::exception& failure) {
        error = ErrorText(failure);
    }
    const std::lock_guard lock(FMutex);
    FError = error;
    FOver = true;
    FChanged.notify_all();
}

void TGetF::ReadSegment(const TRecFile& segment) {
    const auto fail = [&](const QString& reason) {
        Fail(QString("Не удалось прочитать файл записи \"%1\".\n%2").arg(segment.FileName, reason));
    };
    if (!FGrabber.Open(segment.FileName))
        fail(FGrabber.LastError());
    const TVideoInfo info = FGrabber.Info();
    // The owner has closed the grabber.
    if (info.SlotCount == 0)
        return;

    const qint64 firstSlot = info.SlotAt(std::max<qint64>(FStartPosUs - segment.StartPos, 0) + kToleranceUs);
    const qint64 endSlot = info.SlotAt(std::min(FEndPosUs, segment.EndPos) - segment.StartPos - kToleranceUs) + 1;
    if (endSlot > info.SlotCount)
        fail("Файл стал короче, чем был при открытии проекта.");

    qint64 slot = firstSlot;
    const auto deliver = [&](const TVideoFrame& frame, double) {
        FrameCallback(frame, segment.StartPos + info.SlotStartUs(++slot));
    };
    if (!FGrabber.GetFrames(false, firstSlot, endSlot, deliver))
        fail(FGrabber.LastError());
    FGrabber.Close();
}

void TGetF::FrameCallback(const TVideoFrame& frame, qint64 endUs) {
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [this] { return FStopFrameGrabber || FrameIsWanted(); });
    if (FStopFrameGrabber) {
        lock.unlock();
        FGrabber.Close();
        return;
    }
    FFrame = frame;
    FBitmapEndUs = endUs;
    FChanged.notify_all();
}

}  // namespace vidomir
