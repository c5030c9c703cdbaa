// Reads a range of the recording across its segment files, one frame ahead of whoever asks for them.
#pragma once

#include <QImage>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "project/document/recording.h"
#include "project/video/frame_grabber.h"

namespace vidomir {

// All times are microseconds on the recording's timeline.
class TGetF {
public:
    // Starts reading at once.
    TGetF(TRecording recording, qint64 startPosUs, qint64 endPosUs);
    ~TGetF();

    // The picture on the screen at that time, which must not be earlier than the last one asked for; from the
    // range's end on, its last picture. While the screen stands still it is the same image, cacheKey() and all.
    // Returns early on a stop request. Throws when a segment cannot be opened or breaks off before that time.
    QImage FrameAt(qint64 timeUs, std::stop_token stop);

private:
    void Execute();
    void ReadSegment(const TRecFile& segment);
    void FrameCallback(const TVideoFrame& frame, qint64 endUs);
    bool FrameIsWanted() const;

    const TRecording FRecording;
    const qint64 FStartPosUs;
    const qint64 FEndPosUs;
    TFrameGrabber FGrabber;

    // The asker's own: the last picture that it was given. Its pixels are copied on the asker's thread, which
    // has the time for it, while the reading thread has none to spare.
    QImage FBitmap;
    quint64 FPictureId = 0;

    // The hand-off.
    std::mutex FMutex;
    std::condition_variable_any FChanged;
    TVideoFrame FFrame;
    qint64 FBitmapEndUs = -1;
    qint64 FWantedUs = 0;
    QString FError;
    bool FOver = false;
    bool FStopFrameGrabber = false;

    std::jthread FWorker;
};

// The segments that hold any part of the range.
std::vector<TRecFile> SegmentsWithin(const TRecording& recording, qint64 startPosUs, qint64 endPosUs);

}  // namespace vidomir
