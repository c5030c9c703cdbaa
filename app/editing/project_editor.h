// The edits of the open project. Each one changes the state and keeps the timeline's sound in step with it.
#pragma once

#include <QObject>

#include "export/audio/vidomir_playlist.h"
#include "project/document/project_document.h"

namespace vidomir {

const TVolume& VolumeOf(const TProjectState& project, TAudioType source);

class TProjectEditor : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kMinCutSec = 1;

    // Both outlive the editor.
    TProjectEditor(TProjectDocument& document, TVidomirPlayList& sound) : FDocument(document), FSound(sound) {}

    // After another project was opened, or the project was closed.
    void ApplyProject();

    // A marker stays inside the recording and clear of the other one.
    void SetCutBegin(qint64 seconds);
    void SetCutEnd(qint64 seconds);
    // The marker buttons. For a position beyond the other marker, the cut becomes what lies between the two.
    void CutLeftAt(qint64 position);
    void CutRightAt(qint64 position);
    // Ten seconds from the middle of the recording: a developer's short cut to a quick export.
    void CutSample();

    // Throws, and changes nothing, when the picture cannot be stored.
    void SetSlide(TSlideKind kind, const QImage& picture);
    void DeleteSlide(TSlideKind kind);
    void SetSlideDuration(TSlideKind kind, int seconds);

    void AddMusic(const std::vector<TSoundParams>& entries);
    // An index outside the list does nothing.
    void ApplyMusicTrim(int index, const TSoundParams& entry);
    bool MoveMusic(int from, int to);
    void DeleteMusic(int index);
    void ClearMusic();

    // `startSec` is the second of the recording at which the speaker began.
    void SetVoice(const QString& fileName, qint64 startSec);
    void DeleteVoice();

    // Moving a bar also switches its source on.
    void SetVolumeBar(TAudioType source, int barPosition);
    void ToggleMute(TAudioType source);

signals:
    void CutChanged();
    void SlidesChanged();
    void MusicChanged();
    void VoiceChanged();
    void VolumesChanged();
    // With every edit that marks the project modified.
    void Edited();

private:
    TProjectState& Project() { return FDocument.State(); }
    bool HasMusic(int index) const;
    void SetCut(qint64 begin, qint64 end);
    void SetVolume(TAudioType source, TVolume volume);
    void LoadVoice();
    void MarkModified();

    TProjectDocument& FDocument;
    TVidomirPlayList& FSound;
};

}  // namespace vidomir
