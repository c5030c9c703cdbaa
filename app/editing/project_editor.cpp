#include "app/editing/project_editor.h"

#include <algorithm>

#include "export/audio/project_sound.h"

namespace vidomir {
namespace {

using enum TAudioType;

TVolume TProjectState::*VolumeField(TAudioType source) {
    if (source == AT_Music)
        return &TProjectState::VolumeMusic;
    return source == AT_Micro ? &TProjectState::VolumeMicro : &TProjectState::VolumeTrack;
}

}  // namespace

const TVolume& VolumeOf(const TProjectState& project, TAudioType source) {
    return project.*VolumeField(source);
}

void TProjectEditor::ApplyProject() {
    TProjectState& project = Project();
    if (project.CutEnd <= project.CutBegin) {
        project.CutBegin = 0;
        project.CutEnd = project.Recording.DurationSec();
    }
    FillAudioModel(FSound, project);
}

void TProjectEditor::SetCutBegin(qint64 seconds) {
    const qint64 end = Project().CutEnd;
    SetCut(std::max<qint64>(0, std::min(seconds, end - kMinCutSec)), end);
}

void TProjectEditor::SetCutEnd(qint64 seconds) {
    const qint64 begin = Project().CutBegin;
    SetCut(begin, std::min(Project().Recording.DurationSec(), std::max(seconds, begin + kMinCutSec)));
}

void TProjectEditor::CutLeftAt(qint64 position) {
    if (position > Project().CutEnd)
        SetCut(Project().CutEnd, position);
    else
        SetCutBegin(position);
}

void TProjectEditor::CutRightAt(qint64 position) {
    if (position < Project().CutBegin)
        SetCut(position, Project().CutBegin);
    else
        SetCutEnd(position);
}

void TProjectEditor::CutSample() {
    const qint64 length = Project().Recording.DurationSec();
    SetCut(length / 2, std::min(length, length / 2 + 10));
}

void TProjectEditor::SetSlide(TSlideKind kind, const QImage& picture) {
    FDocument.SetSlide(kind, picture);
    MarkModified();
    emit SlidesChanged();
}

void TProjectEditor::DeleteSlide(TSlideKind kind) {
    FDocument.DeleteSlide(kind);
    MarkModified();
    emit SlidesChanged();
}

void TProjectEditor::SetSlideDuration(TSlideKind kind, int seconds) {
    seconds = std::clamp(seconds, 1, TSlide::kMaxDurationSec);
    if (std::exchange(Project().Slide(kind).DurationSec, seconds) == seconds)
        return;
    MarkModified();
    emit SlidesChanged();
}

void TProjectEditor::AddMusic(const std::vector<TSoundParams>& entries) {
    for (const TSoundParams& entry : entries) {
        Project().AudioList.push_back(entry);
        FSound.AddAudio(entry.FileName, AT_Music, entry.CutBegin, entry.CutEnd);
    }
    MarkModified();
    emit MusicChanged();
}

void TProjectEditor::ApplyMusicTrim(int index, const TSoundParams& entry) {
    if (!HasMusic(index) || std::exchange(Project().AudioList[index], entry) == entry)
        return;
    if (TBassTrack* track = FSound.PlayListMusic().GetTrack(index)) {
        track->CutBegin = entry.CutBegin;
        track->CutEnd = entry.CutEnd;
    }
    MarkModified();
    emit MusicChanged();
}

bool TProjectEditor::MoveMusic(int from, int to) {
    if (!HasMusic(from) || !HasMusic(to))
        return false;
    std::swap(Project().AudioList[from], Project().AudioList[to]);
    FSound.ChangePositionAudio(from, to, AT_Music);
    MarkModified();
    emit MusicChanged();
    return true;
}

void TProjectEditor::DeleteMusic(int index) {
    if (!HasMusic(index))
        return;
    auto& list = Project().AudioList;
    FSound.DeleteAudio(list[index].FileName, AT_Music, index);
    list.erase(list.begin() + index);
    MarkModified();
    emit MusicChanged();
}

void TProjectEditor::ClearMusic() {
    Project().AudioList.clear();
    FSound.PlayListMusic().Close();
    FSound.PlayListMusic().Clear();
    MarkModified();
    emit MusicChanged();
}

void TProjectEditor::SetVoice(const QString& fileName, qint64 startSec) {
    Project().MicroFileName = fileName;
    Project().Missing.MicroFileName.clear();
    Project().SleepTimeMicro = startSec;
    LoadVoice();
    MarkModified();
    emit VoiceChanged();
}

void TProjectEditor::DeleteVoice() {
    Project().MicroFileName.clear();
    // Or saving would write back the name of a voice-over that was missing.
    Project().Missing.MicroFileName.clear();
    Project().SleepTimeMicro = 0;
    LoadVoice();
    MarkModified();
    emit VoiceChanged();
}

void TProjectEditor::SetVolumeBar(TAudioType source, int barPosition) {
    SetVolume(source, {std::clamp(barPosition, 0, TVolume::kMaxBarPosition), false});
}

void TProjectEditor::ToggleMute(TAudioType source) {
    const TVolume& volume = VolumeOf(Project(), source);
    SetVolume(source, {volume.BarPosition, !volume.Mute});
}

bool TProjectEditor::HasMusic(int index) const {
    return index >= 0 && index < std::ssize(FDocument.State().AudioList);
}

void TProjectEditor::SetCut(qint64 begin, qint64 end) {
    if (begin != Project().CutBegin || end != Project().CutEnd) {
        Project().CutBegin = begin;
        Project().CutEnd = end;
        Project().Missing.CutEnd = 0;
        MarkModified();
    }
    // Also without a change: a typed time that was out of range has to be corrected on the screen.
    emit CutChanged();
}

void TProjectEditor::SetVolume(TAudioType source, TVolume volume) {
    const bool changed = std::exchange(Project().*VolumeField(source), volume) != volume;
    FSound.SetVolume(source, volume.Percent());
    FSound.SetMute(source, volume.Mute);
    if (changed)
        MarkModified();
    emit VolumesChanged();
}

void TProjectEditor::LoadVoice() {
    FSound.SetVoice(Project().MicroFileName, Project().SleepTimeMicro);
}

void TProjectEditor::MarkModified() {
    FDocument.SetModified();
    emit Edited();
}

}  // namespace vidomir
