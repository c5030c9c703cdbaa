// Plays a recording in real time, its segments as one timeline, and hands finished pictures to its owner.
#pragma once

#include <QObject>
#include <memory>

#include "project/document/recording.h"
#include "project/video/slide_fade.h"

namespace vidomir {

// Every call returns at once: files are opened and decoded on the engine's threads, and it moves from one
// segment to the next by itself. Times are seconds on the recording's timeline. Signals come on the owner's
// thread, and none comes from before the latest seek, opening or closing. While paused it uses no processor time.
class TPreviewEngine : public QObject {
    Q_OBJECT

public:
    explicit TPreviewEngine(QObject* parent = nullptr);
    ~TPreviewEngine() override;

    // Pauses at 0, without slides or a stop position, and shows the first picture.
    void OpenRecordingForPreview(const TRecording& recording);
    // Without a recording all that follows does nothing.
    void Close();
    bool IsOpen() const;

    void Run();
    void Pause();
    // From Run() until Pause(), Ended or Failed.
    bool Running() const;
    // Goes on running when it was running. Of a burst of seeks only the last is decoded to its end.
    void SeekPreview(double time);
    // From a seek until its picture has been shown. The clock stands still meanwhile.
    bool Seeking() const;

    // The clock: exact at any moment, not only at frames.
    double Position() const;
    // The index of the segment at Position().
    int PlayItem() const;

    // Where running ends; the recording's end when that comes first. Seeks are not limited by it.
    void SetStopPosition(double time);
    void ClearStopPosition();
    // A paused picture is composed again. An empty value shows the bare recording.
    void SetSlides(const TPreviewSlides& slides);

    // The picture shown last: opaque, of the recording's frame size.
    const QImage& Frame() const;

signals:
    // The picture has changed, or a seek has ended. An owner that is busy gets only the newest one.
    void FrameReady(const QImage& frame);
    // A seek has shown its picture.
    void SeekFinished();
    // The clock has begun to move, after Run() or after a seek while running: start the sound at Position().
    void Started();
    // The outro is near: fade the voice-over and the recorded sound out. Once for each Started.
    void OutroApproaching();
    // The engine has paused at the stop position or at the recording's end.
    void Ended();
    // A segment cannot be played, and the engine has paused. The text is shown with the information icon.
    void Failed(const QString& message);

private:
    class TPlayer;

    // Hands what the worker has news of to the signals; queued by the worker.
    Q_INVOKABLE void Deliver();

    std::unique_ptr<TPlayer> FPlayer;
};

}  // namespace vidomir
