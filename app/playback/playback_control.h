// The preview's player: it leads the video, the slides and the sound along one timeline.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "app/playback/timeline.h"
#include "project/video/preview_engine.h"

namespace vidomir {

class TVidomirPlayList;

enum class TPlayerMode { Stop, Play, Paused };

// The picture keeps the time, and the sound is put to it whenever it starts to move. While paused no timer runs.
class TPlaybackControl : public QObject {
    Q_OBJECT

public:
    // Both outlive the player.
    TPlaybackControl(const TProjectState& project, TVidomirPlayList& sound);

    // After another project was opened, or the project was closed.
    void Reopen();
    // Pauses. The project's timeline starts over; the recording's stays at the picture that it showed.
    void SetTimeline(TTimelineKind kind);
    // After an edit that changes what is played: goes on from the same position, as far as there is one.
    void Refresh();

    TTimelineKind Kind() const { return FKind; }
    const TTimeline& Timeline() const { return FTimeline; }
    TPlayerMode Mode() const { return FMode; }
    // Seconds on the timeline: exact, and as the bar shows it.
    double Position() const;
    qint64 BarPosition() const;
    // The recording's picture at or nearest to the position.
    const QImage& VideoFrame() const { return FEngine.Frame(); }

    void Play();
    void Pause();
    void PlayButtonClick();
    // Shows the picture there and holds everything still, so that a drag makes no sound. End it with Seek().
    void Scrub(double position);
    // Playing goes on from there, unless the video is over by then.
    void Seek(double position);
    void StepBack();
    void StepForward();

signals:
    // A null frame is no picture.
    void FrameChanged(const QImage& frame);
    // The mode, the timeline or the position.
    void Changed();
    void Failed(const QString& message);

private:
    void SetPlayState(TPlayerMode mode);
    void PlaceProject();
    void Hold();
    void MoveTo(double position);
    void Proceed();
    void Rewind();

    void StartSlideClock();
    void SlideEnded();
    void VideoStarted();
    void VideoEnded();
    void StartSound(qint64 leadMs = 0);
    void PositionTimerTimer();
    bool SoundHasDrifted() const;

    const TProjectState& FProject;
    TVidomirPlayList& FSound;
    TPreviewEngine FEngine;

    TTimelineKind FKind = TTimelineKind::Recording;
    TTimeline FTimeline;
    TPlayerMode FMode = TPlayerMode::Stop;
    TPhase FPhase = TPhase::Video;

    // A slide has no frames to keep the time: its position is where its clock was started plus that clock.
    double FSlidePosition = 0;
    QElapsedTimer FSlideClock;
    QTimer FSlideTimer;
    QTimer FPositionTimer;
    int FDriftedTicks = 0;
    // How long it last took to open the sound files, while the picture ran on.
    qint64 FSoundStartMs = 0;
};

}  // namespace vidomir
