#include "export/audio/playlist.h"

#include <utility>

namespace vidomir {

TBassPlaylist::TBassPlaylist() {
    FBassPlayer.Init();
    QObject::connect(&FBassPlayer, &TBassPlayer::OnEndPlaying, &FBassPlayer, [this] { PlayNextTrack(); });
}

void TBassPlaylist::SeekToTime(qint64 timeMs) {
    Close();
    FIndexTrack = -1;
    qint64 silenceStart = 0;
    for (int index = 0; index < Count() && silenceStart <= timeMs; ++index) {
        const TBassTrack& track = *GetTrack(index);
        silenceStart += track.BeforeSilent + track.GetDuration();
        if (timeMs < silenceStart) {
            FBassPlayer.SetMaxVolume(track.VolumeTrack);
            LoadTrack(index, timeMs);
        }
    }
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
    FBassPlayer.SetFileName({});
    FSilentForPlay = 0;
}

bool TBassPlaylist::LoadTrack(int index, qint64 timeMs) {
    const TBassTrack& track = *GetTrack(index);
    const qint64 start = TrackTime(index);
    qint64 duration = track.GetDuration();
    if (FMaxDurationPlayList != 0)
        duration = std::min(duration, FMaxDurationPlayList - start);
    const qint64 passed = std::max<qint64>(timeMs - start, 0);

    FBassPlayer.SetFileName(track.FileName);
    // The player would take an empty window for the whole file.
    if (passed >= duration)
        return false;
    FBassPlayer.SetFaderIn(track.FaderIn);
    FBassPlayer.SetFaderOut(track.FaderOut);
    FBassPlayer.SetMinPosition(track.CutBegin);
    FBassPlayer.SetMaxPosition(track.CutBegin + duration);
    if (!FBassPlayer.Open())
        return false;
    FBassPlayer.SetPosition(track.CutBegin + passed);
    FIndexTrack = index;
    FSilentForPlay = std::max<qint64>(start - timeMs, 0);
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
