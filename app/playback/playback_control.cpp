#include "app/playback/playback_control.h"

#include <algorithm>

#include "export/audio/vidomir_playlist.h"
#include "platform/sound/sound_output.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr std::chrono::milliseconds kPositionInterval{300};
constexpr int kSoundFadeMs = 1000;
constexpr qint64 kMaxDriftMs = 80;

// Whether the playlist sounds, and not where it should at that time of its own timeline.
bool IsAdrift(const TBassPlaylist& playlist, qint64 timeMs) {
    for (int index = 0; playlist.IsPlaying() && index < playlist.Count(); ++index) {
        const TBassTrack& clip = *playlist.GetTrack(index);
        const qint64 passed = timeMs - playlist.TrackTime(index);
        if (passed >= 0 && passed < clip.GetDuration())
            return std::abs(playlist.BassPlayer().Position() - clip.CutBegin - passed) > kMaxDriftMs;
    }
    return false;
}

}  // namespace

TPlaybackControl::TPlaybackControl(const TProjectState& project, TVidomirPlayList& sound)
    : FProject(project), FSound(sound) {
    FPositionTimer.setInterval(kPositionInterval);
    FSlideTimer.setSingleShot(true);
    FSlideTimer.setTimerType(Qt::PreciseTimer);
    connect(&FPositionTimer, &QTimer::timeout, this, &TPlaybackControl::PositionTimerTimer);
    connect(&FSlideTimer, &QTimer::timeout, this, &TPlaybackControl::SlideEnded);

    connect(&FEngine, &TPreviewEngine::FrameReady, this, [this](const QImage& frame) {
        if (FPhase == TPhase::Video)
            emit FrameChanged(frame);
    });
    connect(&FEngine, &TPreviewEngine::Started, this, &TPlaybackControl::VideoStarted);
    connect(&FEngine, &TPreviewEngine::OutroApproaching, this,
            [this] { FSound.FaderSliderMicroAndTrack(kSoundFadeMs); });
    connect(&FEngine, &TPreviewEngine::Ended, this, &TPlaybackControl::VideoEnded);
    connect(&FEngine, &TPreviewEngine::Failed, this, [this](const QString& message) {
        Pause();
        emit Failed(message);
    });
}

void TPlaybackControl::Reopen() {
    Hold();
    FKind = TTimelineKind::Recording;
    FPhase = TPhase::Video;
    emit FrameChanged({});
    if (FProject.IsOpen()) {
        FEngine.OpenRecordingForPreview(FProject.Recording);
        // The output outlives this line: the sound's players hold it.
        TSoundOutput::Shared()->Prepare();
    } else {
        FEngine.Close();
    }
    PlaceProject();
    SetPlayState(FProject.IsOpen() ? TPlayerMode::Paused : TPlayerMode::Stop);
}

void TPlaybackControl::SetTimeline(TTimelineKind kind) {
    if (FMode == TPlayerMode::Stop)
        return;
    Hold();
    FKind = kind;
    PlaceProject();
    MoveTo(kind == TTimelineKind::Project ? FTimeline.Min() : FEngine.Position());
    SetPlayState(TPlayerMode::Paused);
}

void TPlaybackControl::Refresh() {
    if (FMode == TPlayerMode::Stop)
        return;
    Hold();
    const double position = Position();
    PlaceProject();
    Seek(position);
}

double TPlaybackControl::Position() const {
    if (FPhase == TPhase::Video)
        return FEngine.Position() + FTimeline.IntroSec;
    return FSlidePosition + (FSlideClock.isValid() ? FSlideClock.elapsed() / 1000.0 : 0);
}

qint64 TPlaybackControl::BarPosition() const {
    return std::clamp(Round<qint64>(Position()), FTimeline.Min(), FTimeline.Max());
}

void TPlaybackControl::Play() {
    if (FMode != TPlayerMode::Paused)
        return;
    SetPlayState(TPlayerMode::Play);
    Proceed();
}

void TPlaybackControl::Pause() {
    if (FMode != TPlayerMode::Play)
        return;
    Hold();
    SetPlayState(TPlayerMode::Paused);
}

void TPlaybackControl::PlayButtonClick() {
    if (FMode == TPlayerMode::Play)
        Pause();
    else
        Play();
}

void TPlaybackControl::Scrub(double position) {
    if (FMode == TPlayerMode::Stop)
        return;
    Hold();
    MoveTo(position);
    emit Changed();
}

void TPlaybackControl::Seek(double position) {
    Scrub(position);
    if (FKind == TTimelineKind::Project && position >= FTimeline.VideoEnd())
        Pause();
    if (FMode == TPlayerMode::Play)
        Proceed();
}

void TPlaybackControl::StepBack() {
    Seek(BarPosition() - FTimeline.Step());
}

void TPlaybackControl::StepForward() {
    Seek(BarPosition() + FTimeline.Step());
}

void TPlaybackControl::SetPlayState(TPlayerMode mode) {
    FMode = mode;
    if (mode == TPlayerMode::Play)
        FPositionTimer.start();
    else
        FPositionTimer.stop();
    emit Changed();
}

void TPlaybackControl::PlaceProject() {
    FTimeline = TTimeline::Of(FProject, FKind);
    if (FKind == TTimelineKind::Project) {
        FEngine.SetSlides({FProject.FirstBMP.Frame, FProject.SecondBMP.Frame, FTimeline.CutBegin, FTimeline.CutEnd});
        FEngine.SetStopPosition(FTimeline.CutEnd);
    } else {
        FEngine.SetSlides({});
        FEngine.ClearStopPosition();
    }

    FSound.CutBegin = FTimeline.CutBegin;
    FSound.CutEnd = FTimeline.CutEnd;
    FSound.SetSlideStart(FTimeline.IntroSec);
    FSound.SetSlideEnd(FTimeline.OutroSec);
    FSound.PlayAll = true;
    FSound.PlayMusic = FKind == TTimelineKind::Project;
    FSound.RefreshPlayList();
}

// Stops all that moves; the mode stays.
void TPlaybackControl::Hold() {
    FSlidePosition = Position();
    FSlideClock.invalidate();
    FSlideTimer.stop();
    FEngine.Pause();
    FSound.Pause();
    FSound.SeekSlideStart = false;
    FSound.FirstSlideEnd();
}

void TPlaybackControl::MoveTo(double position) {
    FSlidePosition = std::clamp<double>(position, FTimeline.Min(), FTimeline.Max());
    FPhase = FTimeline.PhaseAt(FSlidePosition);
    // Under the intro too: the video's first picture is then ready when the slide ends.
    FEngine.SeekPreview(FTimeline.RecordingTimeAt(FSlidePosition));
    if (FPhase != TPhase::Video)
        emit FrameChanged((FPhase == TPhase::Intro ? FProject.FirstBMP : FProject.SecondBMP).Frame.Image());
}

void TPlaybackControl::Proceed() {
    if (FPhase == TPhase::Video) {
        FEngine.Run();
        return;
    }
    StartSlideClock();
    FSound.FirstSlideStart();
    StartSound();
}

void TPlaybackControl::Rewind() {
    Hold();
    MoveTo(FTimeline.Min());
    SetPlayState(TPlayerMode::Paused);
}

void TPlaybackControl::StartSlideClock() {
    const qint64 end = FPhase == TPhase::Intro ? FTimeline.VideoBegin() : FTimeline.Max();
    FSlideClock.start();
    FSlideTimer.start(std::max(0, Round((end - FSlidePosition) * 1000)));
}

void TPlaybackControl::SlideEnded() {
    if (FPhase == TPhase::Outro) {
        Rewind();
        return;
    }
    FSlideClock.invalidate();
    FPhase = TPhase::Video;
    // The music has run under the intro and goes on without a break.
    FSound.SeekSlideStart = true;
    FEngine.Run();
}

void TPlaybackControl::VideoStarted() {
    StartSound();
    FSound.SeekSlideStart = false;
    FSound.FirstSlideEnd();
}

void TPlaybackControl::VideoEnded() {
    if (FTimeline.OutroSec == 0) {
        Rewind();
        return;
    }
    MoveTo(FTimeline.VideoEnd());
    StartSlideClock();
    FSound.FirstSlideStart();
}

void TPlaybackControl::StartSound(qint64 leadMs) {
    QElapsedTimer taken;
    taken.start();
    FSound.Seek(Round<qint64>(Position() * 1000) + leadMs);
    FSound.Play();
    FSoundStartMs = taken.elapsed();
    FDriftedTicks = 0;
}

void TPlaybackControl::PositionTimerTimer() {
    // One odd reading may be the output's buffering; putting the sound right is audible.
    FDriftedTicks = SoundHasDrifted() ? FDriftedTicks + 1 : 0;
    if (FDriftedTicks >= 2)
        StartSound(FSoundStartMs);
    emit Changed();
}

// The sound device has a clock of its own, and loses time when it runs dry.
bool TPlaybackControl::SoundHasDrifted() const {
    if (!FEngine.Running() || FEngine.Seeking())
        return false;
    const qint64 timeMs = Round<qint64>(Position() * 1000);
    return IsAdrift(FSound.PlayListTrack(), timeMs) || IsAdrift(FSound.PlayListMicro(), timeMs) ||
           IsAdrift(FSound.PlayListMusic(), timeMs - FTimeline.Min() * 1000);
}

}  // namespace vidomir
