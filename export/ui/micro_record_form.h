// Records a voice-over while the trimmed recording plays, and lets the user hear the take before adding it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <memory>

#include "export/audio/vidomir_playlist.h"
#include "project/document/project_state.h"
#include "project/video/preview_engine.h"

namespace Ui {
class FormMicroRecord;
}

namespace vidomir {

// Made for each use and shown with exec(). On kAddTake the project's player already holds the take; the caller
// stores MicroFileName() and SleepMicro() in the project state and marks it modified. Any other end deletes the
// take's file.
class TFormMicroRecord : public QDialog {
    Q_OBJECT

public:
    static constexpr int kAddTake = 1;
    static constexpr int kCancelled = 11;

    // Whether a microphone can be opened. Ask before making the window.
    static bool FindMicro();

    // Of the project, the recording and the trim range are used. Its player is paused.
    TFormMicroRecord(const TProjectState& project, TVidomirPlayList& projectPlayer, QWidget* parent = nullptr);
    ~TFormMicroRecord() override;

    // Drops the take, if there is one, deletes its file and waits at the cut begin.
    void GoFirstPage();

    // The take, and the second of the recording at which it begins.
    const QString& MicroFileName() const { return FTakeFile; }
    qint64 SleepMicro() const { return PlayListRecord.SleepMicro; }

    void reject() override { done(kCancelled); }
    void done(int result) override;

private:
    // Whether a take without any sound is the microphone's fault, or was just cut short.
    enum class TTakeEnd { NeedsSound, MayBeEmpty };

    void ConnectControls();
    void ConnectPlayers();
    void ShowPage(QWidget* page, QWidget* focus);
    bool IsOn(const QWidget* page) const;

    void StartTake();
    void BeginRecording();
    void EndTake(TTakeEnd end);
    void DiscardTake();
    void AddTake();

    void SeekTo(qint64 second);
    void SeekFinished();
    void HideSeekOverlay();
    void Rewind();
    void TogglePlay();
    void StartSound();
    void VideoEnded();
    void VideoFailed(const QString& message);
    void ShowProgress();
    void Blink();

    std::unique_ptr<Ui::FormMicroRecord> FUi;
    // The project's player, and the window's own.
    TVidomirPlayList& VidomirPlayListRecord;
    TVidomirPlayList PlayListRecord;
    TPreviewEngine FVideo;
    const QString FFolder;
    QString FTakeFile;

    QTimer TimerProgress;
    QTimer TimerRecord;
    // Only a seek that takes long enough to be noticed shows its overlay.
    QTimer FSlowSeekTimer;
};

struct TVoiceFile {
    QString Name;
    // The system's error number when the folder takes no new file, else 0.
    int Error = 0;
};

// Where a take begun at that moment goes: "5_3_2015_14-7-9_micro.mp3", made empty. Never the name of an
// existing file or a link.
TVoiceFile VoiceFileName(const QString& folder, QDateTime time);

}  // namespace vidomir
