#include "export/ui/micro_record_form.h"

#include <cerrno>

#include "common/clock_text.h"
#include "common/messages.h"
#include "common/ui/message_box.h"
#include "common/ui/skin.h"
#include "common/ui/wait_cursor.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"
#include "platform/system/system_errors.h"
#include "ui_micro_record_form.h"

namespace vidomir {
namespace {

using namespace std::chrono_literals;

constexpr auto kProgressTick = 500ms;
constexpr auto kBlinkTick = 1000ms;
constexpr auto kSlowSeek = 200ms;

}  // namespace

TVoiceFile VoiceFileName(const QString& folder, QDateTime time) {
    for (;; time = time.addSecs(1)) {
        const QString name = folder + time.toString("d_M_yyyy_H-m-s") + "_micro.mp3";
        // Made here, so that the recorder writes to a file of its own and never through a link.
        if (const int error = CreateNewFile(name); error != EEXIST)
            return {error == 0 ? name : QString(), error};
    }
}

bool TFormMicroRecord::FindMicro() {
    const TWaitCursor waitCursor;
    return TVidomirPlayList::CheckMicroRecord();
}

TFormMicroRecord::TFormMicroRecord(const TProjectState& project, TVidomirPlayList& projectPlayer, QWidget* parent)
    : QDialog(parent),
      FUi(std::make_unique<Ui::FormMicroRecord>()),
      VidomirPlayListRecord(projectPlayer),
      FFolder(project.Recording.Folder()) {
    FUi->setupUi(this);
    FUi->ProgressBar->SetLook(TPosbar::TLook::Slider);
    FUi->ProgressBar->SetMax(project.CutEnd);
    FUi->ProgressBar->SetMin(project.CutBegin);
    FUi->LabelTimeTotalView->setText(SecondsToClockText(project.CutLengthSec()));
    FUi->PanelSeek->hide();
    FUi->BlinkImage->setPixmap(Icon("record").pixmap(FUi->BlinkImage->minimumSize(), devicePixelRatio()));
    QSizePolicy keepsItsPlace = FUi->BlinkImage->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    FUi->BlinkImage->setSizePolicy(keepsItsPlace);
    ConnectControls();
    ConnectPlayers();

    // There are no slides here, so the window's timeline is the recording's own.
    projectPlayer.Copy(PlayListRecord);
    PlayListRecord.CutBegin = project.CutBegin;
    PlayListRecord.CutEnd = project.CutEnd;
    PlayListRecord.PlayAll = true;
    PlayListRecord.RefreshPlayList();
    FVideo.OpenRecordingForPreview(project.Recording);
    FVideo.SetStopPosition(static_cast<double>(project.CutEnd));
    GoFirstPage();
    TimerProgress.start(kProgressTick);
}

void TFormMicroRecord::ConnectControls() {
    const auto clicked = &QAbstractButton::clicked;
    connect(FUi->BitBtnStart, clicked, this, &TFormMicroRecord::StartTake);
    connect(FUi->BitBtnStop, clicked, this, [this] { EndTake(TTakeEnd::MayBeEmpty); });
    connect(FUi->BitBtnSave, clicked, this, &TFormMicroRecord::AddTake);
    connect(FUi->BitBtnNewRecord, clicked, this, &TFormMicroRecord::GoFirstPage);
    for (QPushButton* cancel : {FUi->BitBtnClose, FUi->BitBtnClose2, FUi->BitBtnClose3})
        connect(cancel, clicked, this, &TFormMicroRecord::reject);
    connect(FUi->PlayButton, clicked, this, &TFormMicroRecord::TogglePlay);
    connect(FUi->ProgressBar, &TPosbar::OnChangePosEnd, this, [this](TMovingState, qint64 second) { SeekTo(second); });

    connect(&TimerProgress, &QTimer::timeout, this, &TFormMicroRecord::ShowProgress);
    connect(&TimerRecord, &QTimer::timeout, this, &TFormMicroRecord::Blink);
    FSlowSeekTimer.setSingleShot(true);
    connect(&FSlowSeekTimer, &QTimer::timeout, FUi->PanelSeek, &QWidget::show);
}

void TFormMicroRecord::ConnectPlayers() {
    connect(&FVideo, &TPreviewEngine::FrameReady, FUi->PanelMix, &TFrameView::SetFrame);
    connect(&FVideo, &TPreviewEngine::SeekFinished, this, &TFormMicroRecord::SeekFinished);
    connect(&FVideo, &TPreviewEngine::Started, this, &TFormMicroRecord::StartSound);
    connect(&FVideo, &TPreviewEngine::Ended, this, &TFormMicroRecord::VideoEnded);
    connect(&FVideo, &TPreviewEngine::Failed, this, &TFormMicroRecord::VideoFailed);
    connect(&PlayListRecord, &TVidomirPlayList::RecordInterrupted, this, [this] { EndTake(TTakeEnd::NeedsSound); });
}

TFormMicroRecord::~TFormMicroRecord() {
    if (result() != kAddTake)
        DiscardTake();
}

void TFormMicroRecord::done(int result) {
    PlayListRecord.StopFFRecord();
    PlayListRecord.Stop();
    FVideo.Close();
    if (result != kAddTake)
        DiscardTake();
    QDialog::done(result);
}

// Pages

void TFormMicroRecord::ShowPage(QWidget* page, QWidget* focus) {
    FUi->PageControlMain->setCurrentWidget(page);
    FUi->PlayButton->setVisible(page == FUi->TabSheetView);
    FUi->ProgressBar->setEnabled(page == FUi->TabSheetView);
    focus->setFocus();
    if (page == FUi->TabSheetRecord)
        TimerRecord.start(kBlinkTick);
    else
        TimerRecord.stop();
}

bool TFormMicroRecord::IsOn(const QWidget* page) const {
    return FUi->PageControlMain->currentWidget() == page;
}

void TFormMicroRecord::GoFirstPage() {
    DiscardTake();
    VidomirPlayListRecord.Pause();
    ShowPage(FUi->TabSheetFirst, FUi->BitBtnStart);
    Rewind();
}

// The take

void TFormMicroRecord::StartTake() {
    FUi->BlinkImage->show();
    ShowPage(FUi->TabSheetRecord, FUi->BitBtnStop);
    if (!FVideo.Seeking())
        BeginRecording();
}

// The video starts only once the microphone is open, so that the two begin together.
void TFormMicroRecord::BeginRecording() {
    const TVoiceFile take = VoiceFileName(FFolder, QDateTime::currentDateTime());
    if (take.Error != 0) {
        // Which is no fault of the microphone's.
        GoFirstPage();
        AppMessageBox(QString("Голос не удаётся записать в папку записи:\n%1\n%2")
                          .arg(QDir::toNativeSeparators(FFolder), SystemErrorText(take.Error)),
                      QMessageBox::Warning);
        return;
    }
    FTakeFile = take.Name;
    if (PlayListRecord.StartFFRecord(FTakeFile, PlayListRecord.CutBegin))
        FVideo.Run();
    else
        EndTake(TTakeEnd::NeedsSound);
}

// Keeps what has been captured. Without any sound there is no take to show.
void TFormMicroRecord::EndTake(TTakeEnd end) {
    if (!IsOn(FUi->TabSheetRecord))
        return;
    PlayListRecord.StopFFRecord();
    const TBassTrack* take = PlayListRecord.PlayListMicro().GetTrack(0);
    if (take && !take->IsEmpty()) {
        ShowPage(FUi->TabSheetView, FUi->BitBtnSave);
        Rewind();
        return;
    }
    GoFirstPage();
    if (end == TTakeEnd::NeedsSound)
        AppMessageBox(messages::kMicrophoneUnavailable, QMessageBox::Information);
}

// A take is the window's own file, and one that does not go into the project is not kept.
void TFormMicroRecord::DiscardTake() {
    PlayListRecord.StopFFRecord();
    PlayListRecord.DeleteAudio({}, TAudioType::AT_Micro, -1);
    if (!FTakeFile.isEmpty())
        QFile::remove(FTakeFile);
    FTakeFile.clear();
}

void TFormMicroRecord::AddTake() {
    VidomirPlayListRecord.SetVoice(FTakeFile, SleepMicro());
    VidomirPlayListRecord.RefreshPlayList();
    done(kAddTake);
}

// Playing

void TFormMicroRecord::SeekTo(qint64 second) {
    PlayListRecord.Pause();
    FVideo.SeekPreview(static_cast<double>(second));
    FSlowSeekTimer.start(kSlowSeek);
    ShowProgress();
}

void TFormMicroRecord::SeekFinished() {
    HideSeekOverlay();
    if (IsOn(FUi->TabSheetRecord) && !PlayListRecord.Recorded())
        BeginRecording();
}

void TFormMicroRecord::HideSeekOverlay() {
    FSlowSeekTimer.stop();
    FUi->PanelSeek->hide();
}

void TFormMicroRecord::Rewind() {
    FVideo.Pause();
    SeekTo(PlayListRecord.CutBegin);
}

void TFormMicroRecord::TogglePlay() {
    if (FVideo.Running()) {
        FVideo.Pause();
        PlayListRecord.Pause();
    } else {
        FVideo.Run();
    }
    ShowProgress();
}

void TFormMicroRecord::StartSound() {
    PlayListRecord.Seek(Round<qint64>(FVideo.Position() * 1000));
    PlayListRecord.Play();
}

void TFormMicroRecord::VideoEnded() {
    if (IsOn(FUi->TabSheetRecord))
        EndTake(TTakeEnd::NeedsSound);
    else
        Rewind();
}

void TFormMicroRecord::VideoFailed(const QString& message) {
    HideSeekOverlay();
    PlayListRecord.Pause();
    EndTake(TTakeEnd::MayBeEmpty);
    AppMessageBox(message, QMessageBox::Information);
}

void TFormMicroRecord::ShowProgress() {
    TPosbar& bar = *FUi->ProgressBar;
    if (bar.Moving() == TMovingState::msNone)
        bar.SetPosition(static_cast<qint64>(FVideo.Position()));
    const QString elapsed = SecondsToClockText(bar.Position() - bar.Min());
    FUi->TimeLabelCurrent->setText(elapsed);
    FUi->LabelEndTime->setText("Идет запись: " + elapsed);
    FUi->PlayButton->SetDown(FVideo.Running());
}

void TFormMicroRecord::Blink() {
    FUi->BlinkImage->setVisible(FUi->BlinkImage->isHidden());
}

}  // namespace vidomir
