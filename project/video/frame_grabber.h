// Reads a range of one file's frames as fast as they decode.
#pragma once

#include <mutex>

#include "platform/media/video_source.h"

namespace vidomir {

// `time` is the start of the frame's slot, in seconds of the file. A copy of the frame costs no pixels and stays
// valid after the call; TVideoFrame::PictureId() tells when the picture is the same as before.
using TFrameCallbackProc = std::function<void(const TVideoFrame& frame, double time)>;

// The frames are decoded and delivered on the thread that calls GetFrames(), so the callback paces the reading.
class TFrameGrabber {
public:
    // On an open grabber it returns true and changes nothing.
    bool Open(const QString& fileName);
    // May be called from the callback, or from another thread while a callback is not waiting for that thread:
    // the run ends and no further frame comes.
    void Close();

    // The numbers are 0 while the grabber is closed.
    bool Opened() const { return FramesCount() > 0; }
    TVideoInfo Info() const;
    // In units of 100 ns.
    qint64 FrameDuration() const;
    qint64 FramesCount() const { return Info().SlotCount; }
    int Width() const { return Info().Size.width(); }
    int Height() const { return Info().Size.height(); }

    // Delivers one frame for every slot from `startFrame` up to, but without, `endFrame`, whether or not the screen
    // changed. The two are frame numbers or, with `newMode`, whole seconds; a range in seconds starts with the
    // slot that is on the screen then. For any other time, Info().SlotAt() gives the frame number.
    // False when the grabber is closed, the range is reversed, or the file is damaged or breaks off inside the
    // range. An exception from the callback passes through.
    bool GetFrames(bool newMode, qint64 startFrame, qint64 endFrame, const TFrameCallbackProc& callback);
    // Why the last Open() or GetFrames() failed, fit for the user.
    QString LastError() const;

private:
    // Guards all below. It is held while the callback runs, but not while a frame is decoded.
    mutable std::recursive_mutex FMutex;
    // A run holds the source too, so that closing never pulls it away from under the decoder.
    std::shared_ptr<TVideoSource> FSource;
    QString FFileName;
    QString FLastError;
};

// "Не удается прорендерить файл" with the name of the failure.
QString RenderFailureText(const char* resultName);
QString RenderFailureText(TVideoOpenResult result);

}  // namespace vidomir
