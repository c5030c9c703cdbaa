#include "export/audio/vidomir_playlist.h"

#include <algorithm>

#include "export/audio/voice_recorder.h"
#include "platform/sound/sound_output.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

using enum TAudioType;
using enum TPlayingMode;

constexpr qint64 kMsPerSecond = 1000;
constexpr int kMusicFadeMs = 2000;
constexpr int kFadeSteps = 101;

void SetClipVolumes(TTrackList& clips, int volume) {
    for (TBassTrack& clip : clips)
        clip.VolumeTrack = std::clamp(volume, 0, 100);
}

void SetPlaylistVolume(TBassPlaylist& playlist, int volume) {
    volume = std::clamp(volume, 0, 100);
    playlist.BassPlayer().SetVolume(volume);
    playlist.BassPlayer().SetMaxVolume(volume);
    SetClipVolumes(playlist, volume);
}

// 0 for a file that cannot be played.
qint64 MeasureFile(TBassPlayer& player, const QString& fileName) {
    const QString previous = player.FileName();
    player.SetFileName(fileName);
    player.Open();
    const qint64 length = player.Length();
    player.Close();
    player.SetFileName(previous);
    return length;
}

}  // namespace

TVidomirPlayList::TVidomirPlayList(QObject* parent) : QObject(parent) {
    FFadeTimer.setTimerType(Qt::PreciseTimer);
    connect(&FFadeTimer, &QTimer::timeout, this, &TVidomirPlayList::FadeStep);
}

TVidomirPlayList::~TVidomirPlayList() = default;

TVidomirPlayList::TSource& TVidomirPlayList::SourceOf(TAudioType typeAudio) {
    return typeAudio == AT_Micro ? FMicro : typeAudio == AT_Music ? FMusic : FVideoTrack;
}

const TVidomirPlayList::TSource& TVidomirPlayList::SourceOf(TAudioType typeAudio) const {
    return typeAudio == AT_Micro ? FMicro : typeAudio == AT_Music ? FMusic : FVideoTrack;
}

// Clips

void TVidomirPlayList::AddAudio(const QString& fileName, TAudioType typeAudio, qint64 cutBeginMs, qint64 cutEndMs,
                                qint64 beforeSilentMs) {
    if (!FileExists(fileName))
        return;
    TSource& source = SourceOf(typeAudio);
    const bool whole = typeAudio == AT_Track;
    const int fade = typeAudio == AT_Music ? kMusicFadeMs : 0;
    source.Playlist.Add({
        .FileName = fileName,
        .CutBegin = whole || cutBeginMs == kUncut ? 0 : cutBeginMs,
        .CutEnd = whole || cutEndMs == kUncut ? MeasureFile(source.Playlist.BassPlayer(), fileName) : cutEndMs,
        .FaderIn = fade,
        .FaderOut = fade,
        .VolumeTrack = source.Volume,
        .BeforeSilent = typeAudio == AT_Micro ? std::max<qint64>(beforeSilentMs, 0) : 0,
    });
    if (whole) {
        FMaxDurration = source.Playlist.TotalDuration();
        LimitVoiceAndMusic();
    }
}

void TVidomirPlayList::SetVoice(const QString& fileName, qint64 voiceStartSec) {
    PlayListMicro().Close();
    PlayListMicro().Clear();
    SleepMicro = voiceStartSec;
    AddAudio(fileName, AT_Micro, kUncut, kUncut, voiceStartSec * kMsPerSecond);
}

// They end with the recorded sound, which the slides push back and the music plays under.
void TVidomirPlayList::LimitVoiceAndMusic() {
    const qint64 limit = FMaxDurration > 0 ? FMaxDurration + (FSlideStart + FSlideEnd) * kMsPerSecond : 0;
    PlayListMicro().SetMaxDurationPlayList(limit);
    PlayListMusic().SetMaxDurationPlayList(limit);
}

void TVidomirPlayList::DeleteAudio(const QString& fileName, TAudioType typeAudio, int index) {
    if (typeAudio == AT_Track)
        return;
    TBassPlaylist& playlist = SourceOf(typeAudio).Playlist;
    if (index == -1) {
        const auto first =
            typeAudio == AT_Micro ? playlist.begin() : std::ranges::find(playlist, fileName, &TBassTrack::FileName);
        index = static_cast<int>(first - playlist.begin());
    }
    playlist.Delete(index);
    // Or Play() would open the deleted file again.
    if (playlist.Count() == 0)
        playlist.Close();
}

void TVidomirPlayList::ChangePositionAudio(int oldPosition, int newPosition, TAudioType typeAudio) {
    TBassPlaylist& playlist = SourceOf(typeAudio).Playlist;
    if (playlist.GetTrack(oldPosition) && playlist.GetTrack(newPosition))
        std::swap(*playlist.GetTrack(oldPosition), *playlist.GetTrack(newPosition));
}

void TVidomirPlayList::ClearPlayList() {
    for (TSource* source : {&FMicro, &FMusic, &FVideoTrack}) {
        source->Playlist.Close();
        source->Playlist.Clear();
    }
    FMaxDurration = 0;
    LimitVoiceAndMusic();
}

void TVidomirPlayList::Copy(TVidomirPlayList& toPlayList) const {
    for (const TAudioType type : {AT_Music, AT_Track}) {
        for (const TBassTrack& clip : SourceOf(type).Playlist)
            toPlayList.SourceOf(type).Playlist.Add(clip);
    }
}

// The two timelines

qint64 TVidomirPlayList::GetMainDurration() const {
    return std::max<qint64>(CutEnd - std::max<qint64>(CutBegin, 0), 0);
}

// `introStart` is the second of the timeline at which the intro slide, or else the trimmed recording, starts.
void TVidomirPlayList::PlaceVoice(TBassTrack& clip, qint64 introStart) const {
    clip.BeforeSilent = (introStart + FSlideStart + std::max<qint64>(SleepMicro - CutBegin, 0)) * kMsPerSecond;
    clip.CutBegin = std::max<qint64>(CutBegin - SleepMicro, 0) * kMsPerSecond;
}

void TVidomirPlayList::SetSlideStart(qint64 seconds) {
    FSlideStart = seconds;
    if (TBassTrack* voice = PlayListMicro().GetTrack(0))
        PlaceVoice(*voice, CutBegin);
    if (TBassTrack* recorded = PlayListTrack().GetTrack(0))
        recorded->BeforeSilent = seconds * kMsPerSecond;
}

void TVidomirPlayList::RefreshPlayList() {
    for (TBassTrack& clip : PlayListTrack()) {
        clip.BeforeSilent = (FSlideStart + CutBegin) * kMsPerSecond;
        clip.CutBegin = CutBegin * kMsPerSecond;
        clip.CutEnd = CutEnd * kMsPerSecond + clip.BeforeSilent;
    }
    for (TBassTrack& clip : PlayListMicro())
        PlaceVoice(clip, CutBegin);
    for (TBassTrack& clip : PlayListMusic())
        clip.BeforeSilent = 0;
    LimitVoiceAndMusic();
}

void TVidomirPlayList::InitAllTrackList() {
    FAllTrackList.Clear();
    for (const TAudioType type : {AT_Micro, AT_Music, AT_Track}) {
        const TTrackList& clips = SourceOf(type).Playlist;
        if (clips.Count() == 0)
            continue;
        TTrackList copy = clips;
        SetClipVolumes(copy, Mute(type) ? 0 : Volume(type));
        TBassTrack& first = *copy.GetTrack(0);
        if (type == AT_Micro) {
            PlaceVoice(first, 0);
        } else if (type == AT_Track) {
            first.BeforeSilent = FSlideStart * kMsPerSecond;
            first.CutBegin = CutBegin * kMsPerSecond;
            first.CutEnd = CutEnd * kMsPerSecond;
        }
        FAllTrackList.Add(std::move(copy));
    }
}

// Playing

void TVidomirPlayList::Seek(qint64 positionMs) {
    EndFade();
    FSeekPosition = positionMs;
    FMode = PT_Seek;
    PlayListTrack().SeekToTime(positionMs);
    PlayListMicro().SeekToTime(positionMs);
    if (!SeekSlideStart)
        PlayListMusic().SeekToTime(positionMs - CutBegin * kMsPerSecond);
}

void TVidomirPlayList::PreparePlayer(TBassPlaylist& playlist) {
    TBassPlayer& player = playlist.BassPlayer();
    if (player.Mode() == TBassPlayerMode::bsmOpen || playlist.Count() == 0)
        return;
    // The seek has either passed all clips, or found one that must not or cannot be played.
    if (FMode == PT_Seek && (FSeekPosition >= playlist.TotalDuration() || !player.FileName().isEmpty()))
        return;
    if (player.FileName().isEmpty())
        player.SetFileName(playlist.GetTrack(0)->FileName);
    player.Open();
}

void TVidomirPlayList::Play() {
    EndFade();
    PreparePlayer(PlayListTrack());
    PreparePlayer(PlayListMicro());
    if (!SeekSlideStart)
        PreparePlayer(PlayListMusic());

    FMode = PT_Play;
    SetPlaylistVolume(PlayListMusic(), VolumeMusic());
    ApplySpeechVolumes();

    const bool hasMusic = PlayListMusic().Count() > 0;
    TSoundOutput::Shared()->AddTogether([&] {
        if (hasMusic && PlayMusic && (PlayOnlyTrackAndMusic || !SeekSlideStart))
            PlayListMusic().Play();
        PlayListTrack().Play();
        if (!PlayOnlyTrackAndMusic && (PlayAll || !hasMusic))
            PlayListMicro().Play();
    });
}

void TVidomirPlayList::Pause() {
    for (TSource* source : {&FVideoTrack, &FMicro, &FMusic})
        source->Playlist.Pause();
    FMode = PT_Pause;
}

void TVidomirPlayList::Stop() {
    EndFade();
    FMode = PT_Stop;
    for (TSource* source : {&FVideoTrack, &FMicro, &FMusic})
        source->Playlist.Close();
}

qint64 TVidomirPlayList::Position() const {
    const TSource& leader = PlayListTrack().Count() > 0 ? FVideoTrack : PlayListMicro().Count() > 0 ? FMicro : FMusic;
    return leader.Playlist.BassPlayer().Position();
}

// Volumes

void TVidomirPlayList::SetVolume(TAudioType typeAudio, int volume) {
    TSource& source = SourceOf(typeAudio);
    source.Volume = volume;
    if (!FFirstSlideStart)
        SetPlaylistVolume(source.Playlist, volume);
}

void TVidomirPlayList::ApplySpeechVolumes(int reduction) {
    for (TSource* source : {&FMicro, &FVideoTrack})
        SetPlaylistVolume(source->Playlist, FFirstSlideStart ? 0 : source->Volume - reduction);
}

void TVidomirPlayList::FirstSlideStart() {
    FFirstSlideStart = true;
    ApplySpeechVolumes();
}

void TVidomirPlayList::FirstSlideEnd() {
    FFirstSlideStart = false;
    ApplySpeechVolumes();
}

void TVidomirPlayList::FaderSliderMicroAndTrack(int count) {
    if (FFadeTimer.isActive())
        return;
    FFadeStep = 0;
    FFadeTimer.start(std::max(count / 100 / 2, 0));
}

void TVidomirPlayList::FadeStep() {
    ApplySpeechVolumes(++FFadeStep);
    if (FFadeStep >= kFadeSteps)
        EndFade();
}

void TVidomirPlayList::EndFade() {
    if (!FFadeTimer.isActive())
        return;
    FFadeTimer.stop();
    PlayListMicro().Pause();
    PlayListTrack().Pause();
    ApplySpeechVolumes();
}

// The voice-over

bool TVidomirPlayList::CheckMicroRecord() {
    return TVoiceRecorder().OpenMicrophone();
}

bool TVidomirPlayList::StartFFRecord(const QString& microFileName, qint64 sleepMicroTime) {
    if (FRecorder)
        return false;
    const quint64 take = ++FTakeNumber;
    const auto tellInterrupted = [this, take] {
        FInterruptedTake = take;
        // By name: it comes from the recorder's thread, and ThreadSanitizer does not see the lock of Qt's event
        // queue, so it would take a slot object made there for a race.
        QMetaObject::invokeMethod(this, "TellInterrupted", Qt::QueuedConnection);
    };
    auto recorder = std::make_unique<TVoiceRecorder>();
    if (!recorder->OpenMicrophone() || !recorder->Start(microFileName, tellInterrupted))
        return false;
    FRecorder = std::move(recorder);
    SleepMicro = sleepMicroTime;
    emit OnStartRecord();
    return true;
}

// The news comes late: the take may have been stopped meanwhile, and the next one begun.
void TVidomirPlayList::TellInterrupted() {
    if (FRecorder && FInterruptedTake == FTakeNumber)
        emit RecordInterrupted();
}

bool TVidomirPlayList::StopFFRecord() {
    if (!FRecorder)
        return false;
    const QString take = FRecorder->FileName();
    FRecorder.reset();
    SetVoice(take, SleepMicro);
    emit OnStopRecord();
    return true;
}

}  // namespace vidomir
