#include "export/audio/playlist.h"

#include <utility>

namespace vidomir {

TBassPlaylist::TBassPlaylist() {
    FBassPlayer.Init();
    QObject::connect(&FBassPlayer, &TBassPlayer::OnEndPlaying, &FBassPlayer, [this] { PlayNextTrack(); });
}

void TBassPlaylist::SeekToTime(qint64 timeMs) {
    const int loaded = std::exchange(FIndexTrack, -1);
    qint64 silenceStart = 0;
    for (int index = 0; index < Count() && silenceStart <= timeMs; ++index) {
        const TBassTrack& track = *GetTrack(index);
        silenceStart += track.BeforeSilent + track.GetDuration();
        if (timeMs < silenceStart) {
            FBassPlayer.SetMaxVolume(track.VolumeTrack);
            if (index != loaded || !MoveLoadedTrack(index, timeMs)) {
                Close();
                LoadTrack(index, timeMs);
            }
            return;
        }
    }
    Close();
}

void TBassPlaylist::Play() {
    // Playing again during a silence must not cut it short.
    FSilentForPlay += FBassPlayer.CancelSilence();
    FBassPlayer.PlayAfter(std::exchange(FSilentForPlay, 0));
}

void TBassPlaylist::Pause() {
    FSilentForPlay += FBassPlayer.CancelSilence();
    if (IsPlaying())
        FBassPlayer.Pause();
}

void TBassPlaylist::Close() {
    FBassPlayer.Close();
    FLoadedClip.reset();
    FBassPlayer.SetFileName({});
    FSilentForPlay = 0;
}

TBassPlaylist::TClip TBassPlaylist::ClipOf(int index) const {
    const TBassTrack& track = *GetTrack(index);
    TClip clip{track.FileName, TrackTime(index), track.GetDuration(), track.CutBegin, track.FaderIn, track.FaderOut};
    if (FMaxDurationPlayList != 0)
        clip.Duration = std::min(clip.Duration, FMaxDurationPlayList - clip.Start);
    return clip;
}

bool TBassPlaylist::LoadTrack(int index, qint64 timeMs) {
    const TClip clip = ClipOf(index);
    const qint64 passed = std::max<qint64>(timeMs - clip.Start, 0);

    FBassPlayer.SetFileName(clip.FileName);
    // The player would take an empty window for the whole file.
    if (passed >= clip.Duration)
        return false;
    FBassPlayer.SetFaderIn(clip.FaderIn);
    FBassPlayer.SetFaderOut(clip.FaderOut);
    FBassPlayer.SetMinPosition(clip.CutBegin);
    FBassPlayer.SetMaxPosition(clip.CutBegin + clip.Duration);
    if (!FBassPlayer.Open())
        return false;
    FLoadedClip = clip;
    FBassPlayer.SetPosition(clip.CutBegin + passed);
    FIndexTrack = index;
    FSilentForPlay = std::max<qint64>(clip.Start - timeMs, 0);
    return true;
}

// Opening a file takes a while, and a seek comes from the window: the clip that the player holds is only moved.
bool TBassPlaylist::MoveLoadedTrack(int index, qint64 timeMs) {
    const TClip clip = ClipOf(index);
    const qint64 passed = std::max<qint64>(timeMs - clip.Start, 0);
    if (clip != FLoadedClip || clip.FileName != FBassPlayer.FileName() || passed >= clip.Duration ||
        !FBassPlayer.Hold())
        return false;
    FBassPlayer.SetPosition(clip.CutBegin + passed);
    FIndexTrack = index;
    FSilentForPlay = std::max<qint64>(clip.Start - timeMs, 0);
    return true;
}

void TBassPlaylist::PlayNextTrack() {
    const int next = FIndexTrack + 1;
    if (FIndexTrack < 0 || next >= Count())
        return;
    if (next % 3 == 0 && FOnFixTime) {
        SeekToTime(FOnFixTime(FBassPlayer));
    } else {
        Close();
        // Counted from the moment of the end, so that the time it takes to get here does not add up.
        if (LoadTrack(next, TrackTime(next)))
            FSilentForPlay = GetTrack(next)->BeforeSilent - FBassPlayer.MsSinceEnd();
    }
    Play();
}

}  // namespace vidomir
