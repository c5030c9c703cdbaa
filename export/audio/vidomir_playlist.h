// The project's sound on the editor's timeline: music, voice-over and the recording's own sound.
#pragma once

#include "export/audio/playlist.h"

namespace vidomir {

class TVoiceRecorder;

enum class TAudioType { AT_Micro, AT_Music, AT_Track };
enum class TPlayingMode { PT_Pause, PT_Play, PT_Seek, PT_Stop };

// On the preview's timeline the intro slide starts at CutBegin, and second p of the recording sounds at
// SlideStart() + p. On the export's timeline the intro slide starts at 0.
// No sound device is touched until something plays, so an export may use one just for its AllTrackList().
class TVidomirPlayList : public QObject {
    Q_OBJECT

public:
    // For a cut of AddAudio(): the file's own start or end.
    static constexpr qint64 kUncut = -1;

    explicit TVidomirPlayList(QObject* parent = nullptr);
    ~TVidomirPlayList() override;

    // What Play() starts. With music in the project, the voice needs PlayAll.
    bool PlayAll = false;
    bool PlayOnlyTrackAndMusic = false;
    bool PlayMusic = false;
    // The music is already running: Seek() and Play() leave it alone.
    bool SeekSlideStart = false;

    // Seconds of the recording: the trim range, and where the voice-over was begun.
    qint64 CutBegin = 0;
    qint64 CutEnd = 0;
    qint64 SleepMicro = 0;

    // The slides' lengths in seconds; 0 is no slide.
    qint64 SlideStart() const { return FSlideStart; }
    void SetSlideStart(qint64 seconds);
    qint64 SlideEnd() const { return FSlideEnd; }
    void SetSlideEnd(qint64 seconds) { FSlideEnd = seconds; }
    // The trimmed recording's length in seconds.
    qint64 GetMainDurration() const;

    TBassPlaylist& PlayListMicro() { return FMicro.Playlist; }
    TBassPlaylist& PlayListMusic() { return FMusic.Playlist; }
    TBassPlaylist& PlayListTrack() { return FVideoTrack.Playlist; }
    const TBassPlaylist& PlayListMicro() const { return FMicro.Playlist; }
    const TBassPlaylist& PlayListMusic() const { return FMusic.Playlist; }
    const TBassPlaylist& PlayListTrack() const { return FVideoTrack.Playlist; }

    // Does nothing for a missing file. Measuring an uncut end stops that playlist.
    void AddAudio(const QString& fileName, TAudioType typeAudio, qint64 cutBeginMs = kUncut, qint64 cutEndMs = kUncut,
                  qint64 beforeSilentMs = 0);
    // Makes the file the only voice clip, as spoken from that second of the recording on. A missing file leaves
    // no voice clip.
    void SetVoice(const QString& fileName, qint64 voiceStartSec);
    // Index -1 is the first voice clip, or the first music clip of that file. Recorded sound is never deleted.
    void DeleteAudio(const QString& fileName, TAudioType typeAudio, int index);
    // Swaps two clips.
    void ChangePositionAudio(int oldPosition, int newPosition, TAudioType typeAudio);
    void ClearPlayList();
    // Appends the music and the recorded sound to the other's.
    void Copy(TVidomirPlayList& toPlayList) const;

    // Places the clips on the preview's timeline; call it after a change of the trim range or a slide.
    void RefreshPlayList();
    // Places copies of the clips on the export's timeline, with the volumes and mutes.
    void InitAllTrackList();
    const TAllBassPlaylists& AllTrackList() const { return FAllTrackList; }

    TPlayingMode Mode() const { return FMode; }
    void Seek(qint64 positionMs);
    // Call Seek() first, also after Pause(): otherwise a paused or ended file starts over.
    void Play();
    void Pause();
    void Stop();
    // The position in the file of the recorded sound, or else of the voice, or else of the music.
    qint64 Position() const;
    void SetPosition(qint64 positionMs) { Seek(positionMs); }

    // Between these two, while the intro slide shows, only the music is heard.
    void FirstSlideStart();
    void FirstSlideEnd();
    // Fades the voice and the recorded sound out in about half of `count` milliseconds and pauses them.
    // Returns at once; the stored volumes do not change, and Seek(), Play() or Stop() cut the fade short.
    void FaderSliderMicroAndTrack(int count);

    // Percent.
    int Volume(TAudioType typeAudio) const { return SourceOf(typeAudio).Volume; }
    void SetVolume(TAudioType typeAudio, int volume);
    bool Mute(TAudioType typeAudio) const { return SourceOf(typeAudio).Playlist.BassPlayer().Mute(); }
    void SetMute(TAudioType typeAudio, bool mute) { SourceOf(typeAudio).Playlist.BassPlayer().SetMute(mute); }

    int VolumeMicro() const { return Volume(TAudioType::AT_Micro); }
    int VolumeMusic() const { return Volume(TAudioType::AT_Music); }
    int VolumeTrack() const { return Volume(TAudioType::AT_Track); }
    void SetVolumeMicro(int volume) { SetVolume(TAudioType::AT_Micro, volume); }
    void SetVolumeMusic(int volume) { SetVolume(TAudioType::AT_Music, volume); }
    void SetVolumeTrack(int volume) { SetVolume(TAudioType::AT_Track, volume); }
    bool MuteMicro() const { return Mute(TAudioType::AT_Micro); }
    bool MuteMusic() const { return Mute(TAudioType::AT_Music); }
    bool MuteTrack() const { return Mute(TAudioType::AT_Track); }
    void SetMuteMicro(bool mute) { SetMute(TAudioType::AT_Micro, mute); }
    void SetMuteMusic(bool mute) { SetMute(TAudioType::AT_Music, mute); }
    void SetMuteTrack(bool mute) { SetMute(TAudioType::AT_Track, mute); }

    // Whether the microphone can be opened.
    static bool CheckMicroRecord();
    // Records the microphone into an MP3 file, as spoken from that second of the recording on.
    bool StartFFRecord(const QString& microFileName, qint64 sleepMicroTime);
    // Makes the take the only voice clip. Without a running recording it does nothing and returns false.
    bool StopFFRecord();
    bool Recorded() const { return FRecorder != nullptr; }

signals:
    void OnStartRecord();
    void OnStopRecord();
    // The microphone has gone or the file cannot be written. StopFFRecord() keeps what was captured.
    void RecordInterrupted();

private:
    Q_INVOKABLE void TellInterrupted();

    struct TSource {
        TBassPlaylist Playlist;
        int Volume = 100;
    };

    TSource& SourceOf(TAudioType typeAudio);
    const TSource& SourceOf(TAudioType typeAudio) const;
    void LimitVoiceAndMusic();
    void PlaceVoice(TBassTrack& clip, qint64 introStart) const;
    void PreparePlayer(TBassPlaylist& playlist);
    void ApplySpeechVolumes(int reduction = 0);
    void FadeStep();
    void EndFade();

    TSource FMicro;
    TSource FMusic;
    TSource FVideoTrack;
    TAllBassPlaylists FAllTrackList;
    qint64 FSlideStart = 0;
    qint64 FSlideEnd = 0;
    // Of the recorded sound, in milliseconds; 0 without one.
    qint64 FMaxDurration = 0;

    TPlayingMode FMode = TPlayingMode::PT_Stop;
    qint64 FSeekPosition = 0;
    bool FFirstSlideStart = false;
    QTimer FFadeTimer;
    int FFadeStep = 0;

    std::unique_ptr<TVoiceRecorder> FRecorder;
    quint64 FTakeNumber = 0;
    std::atomic<quint64> FInterruptedTake = 0;
};

}  // namespace vidomir
