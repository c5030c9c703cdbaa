#include "export/ui/cut_music_form.h"

#include "common/clock_text.h"
#include "common/texts.h"
#include "export/audio/bass_player.h"
#include "platform/system/rounding.h"
#include "ui_cut_music_form.h"

namespace vidomir {
namespace {

constexpr qint64 kMinCutMs = 1000;
constexpr std::chrono::milliseconds kProgressTick{55};

QString LengthText(qint64 lengthMs) {
    return SecondsToTimeText(Round<qint64>(static_cast<double>(lengthMs) / 1000));
}

qint64 TypedMs(const TTimeEdit& edit) {
    return ParseHmsToSeconds(edit.displayText()) * 1000;
}

}  // namespace

TFormCutMusic::TFormCutMusic(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FUi(std::make_unique<Ui::FormCutMusic>()) {
    FUi->setupUi(this);
    TPosbar* bar = FUi->ProgressBar;
    bar->SetLook(TPosbar::TLook::Trimmer);
    bar->SetCutMode(true);
    // The bar takes no smallest cut that is larger than its range.
    bar->SetMax(kMinCutMs);
    bar->SetMinCutSize(kMinCutMs);

    connect(bar, &TPosbar::OnChangePosBegin, this, &TFormCutMusic::FollowMarker);
    connect(bar, &TPosbar::OnChangePosMoving, this, &TFormCutMusic::FollowMarker);
    connect(bar, &TPosbar::OnChangePosEnd, this, &TFormCutMusic::MovePlayer);
    for (TTimeEdit* edit : {FUi->EditBeginTime, FUi->EditEndTime}) {
        connect(edit, &TTimeEdit::TimeTyped, this,
                [this] { SetCut(TypedMs(*FUi->EditBeginTime), TypedMs(*FUi->EditEndTime)); });
    }
    const auto clicked = &QAbstractButton::clicked;
    connect(FUi->ButtonCutLeft, clicked, this, [this, bar] { SetCut(bar->Position(), bar->CutEnd()); });
    connect(FUi->ButtonCutRight, clicked, this, [this, bar] { SetCut(bar->CutBegin(), bar->Position()); });
    connect(FUi->ButtonClear, clicked, this, [this, bar] { SetCut(0, bar->Max()); });
    connect(FUi->ButtonPlay, clicked, this, &TFormCutMusic::TogglePlay);
    connect(FUi->ButtonSave, clicked, this, &TFormCutMusic::Save);
    connect(FUi->ButtonCancel, clicked, this, &TFormCutMusic::reject);
    connect(&TimerProgress, &QTimer::timeout, this, &TFormCutMusic::ShowProgress);
}

TFormCutMusic::~TFormCutMusic() = default;

bool TFormCutMusic::LoadParams(TSoundParams& params) {
    if (!FBassPlayer)
        return false;
    OriginalParams = &params;
    FParams = params;
    FBassPlayer->Close();
    FBassPlayer->SetFileName(params.FileName);
    if (!FBassPlayer->Open())
        return false;

    TPosbar& bar = *FUi->ProgressBar;
    bar.SetMax(FBassPlayer->Length());
    SetCut(0, params.CutEnd);
    SetCut(params.CutBegin, params.CutEnd);
    return true;
}

void TFormCutMusic::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TimerProgress.start(kProgressTick);
}

void TFormCutMusic::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A dialog that is closing, its timer stopped, loses the focus too.
    if (event->type() == QEvent::ActivationChange && TimerProgress.isActive() && !isActiveWindow())
        reject();
}

void TFormCutMusic::done(int result) {
    TimerProgress.stop();
    QDialog::done(result);
    if (FBassPlayer) {
        FBassPlayer->Close();
        emit OnChangeCut();
    }
}

void TFormCutMusic::ShowProgress() {
    if (!FBassPlayer)
        return;
    TPosbar& bar = *FUi->ProgressBar;
    if (bar.Moving() == TMovingState::msNone)
        bar.SetPosition(FBassPlayer->Position());
    FUi->LabelDuration->setText(LengthText(bar.Max()));
    FUi->LabelCutTime->setText(LengthText(FParams.CutLengthMs()));
    FUi->ButtonPlay->SetDown(FBassPlayer->Mode() == TBassPlayerMode::bsmPlay);
    FUi->ButtonClear->setEnabled(FParams.CutBegin != 0 || FParams.CutEnd != bar.Max());
}

void TFormCutMusic::RefreshEdits() {
    const TPosbar& bar = *FUi->ProgressBar;
    FParams.CutBegin = bar.CutBegin();
    // In a file shorter than the smallest cut, the marker stands beyond the end.
    FParams.CutEnd = std::min(bar.CutEnd(), bar.Max());
    FUi->EditBeginTime->ShowSeconds(FParams.CutBegin / 1000);
    FUi->EditEndTime->ShowSeconds(FParams.CutEnd / 1000);
}

void TFormCutMusic::SetCut(qint64 beginMs, qint64 endMs) {
    FUi->ProgressBar->SetCutBegin(beginMs);
    FUi->ProgressBar->SetCutEnd(endMs);
    RefreshEdits();
    ShowProgress();
}

void TFormCutMusic::FollowMarker(TMovingState dragged) {
    TPosbar& bar = *FUi->ProgressBar;
    if (dragged == TMovingState::msLeftCut)
        bar.SetPosition(bar.CutBegin());
    else if (dragged == TMovingState::msRightCut)
        bar.SetPosition(bar.CutEnd());
    RefreshEdits();
}

void TFormCutMusic::MovePlayer(TMovingState dragged, qint64 positionMs) {
    FUi->ProgressBar->SetPosition(positionMs);
    FollowMarker(dragged);
    if (ReopenPlayer())
        FBassPlayer->SetPosition(FUi->ProgressBar->Position());
}

// The player closes its file whenever it has played it to the end.
bool TFormCutMusic::ReopenPlayer() {
    return FBassPlayer && (FBassPlayer->Mode() != TBassPlayerMode::bsmClose || FBassPlayer->Open());
}

void TFormCutMusic::TogglePlay() {
    if (!ReopenPlayer())
        return;
    if (FBassPlayer->Mode() == TBassPlayerMode::bsmPlay) {
        FBassPlayer->Pause();
    } else {
        // What is heard is what the cut keeps.
        const TPosbar& bar = *FUi->ProgressBar;
        if (const qint64 at = FBassPlayer->Position(); at < bar.CutBegin() || at >= bar.CutEnd())
            FBassPlayer->SetPosition(bar.CutBegin());
        FBassPlayer->Play();
    }
    ShowProgress();
}

void TFormCutMusic::Save() {
    if (OriginalParams)
        *OriginalParams = FParams;
    accept();
}

}  // namespace vidomir
