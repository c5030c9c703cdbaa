// A list of clips that plays itself, from any point of its timeline, on a player of its own.
#pragma once

#include <functional>
#include <optional>

#include "export/audio/bass_player.h"
#include "export/audio/track_list.h"

namespace vidomir {

// A change of the clips is heard from the next seek or the next clip on.
class TBassPlaylist : public TTrackList {
public:
    // Returns the time that the playlist should be at.
    using TOnFixTimeEvent = std::function<qint64(TBassPlayer&)>;

    TBassPlaylist();

    TBassPlayer& BassPlayer() { return FBassPlayer; }
    const TBassPlayer& BassPlayer() const { return FBassPlayer; }

    // Nothing plays past this time; 0 is no limit.
    qint64 MaxDurationPlayList() const { return FMaxDurationPlayList; }
    void SetMaxDurationPlayList(qint64 timeMs) { FMaxDurationPlayList = timeMs; }
    // Asked before every third clip.
    void SetOnFixTime(TOnFixTimeEvent event) { FOnFixTime = std::move(event); }

    // Loads the clip that sounds at that time or that the silence there leads to; past the end, nothing.
    void SeekToTime(qint64 timeMs);
    void Play();
    // Also holds a silence, of which Play() waits out the rest.
    void Pause();
    void Close();
    // False during a silence.
    bool IsPlaying() const { return FBassPlayer.Mode() == TBassPlayerMode::bsmPlay; }

private:
    // What a clip asks of the player.
    struct TClip {
        QString FileName;
        qint64 Start = 0;
        qint64 Duration = 0;
        qint64 CutBegin = 0;
        qint64 FaderIn = 0;
        qint64 FaderOut = 0;
        bool operator==(const TClip&) const = default;
    };

    TClip ClipOf(int index) const;
    bool LoadTrack(int index, qint64 timeMs);
    bool MoveLoadedTrack(int index, qint64 timeMs);
    void PlayNextTrack();

    TBassPlayer FBassPlayer;
    // The clip in the player, or -1.
    int FIndexTrack = -1;
    // As it was when the player opened it.
    std::optional<TClip> FLoadedClip;
    qint64 FSilentForPlay = 0;
    qint64 FMaxDurationPlayList = 0;
    TOnFixTimeEvent FOnFixTime;
};

}  // namespace vidomir
