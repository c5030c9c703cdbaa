#include "app/ui/editor_page.h"

#include "app/ui/music_panel.h"
#include "app/ui/slides_panel.h"
#include "common/clock_text.h"
#include "common/texts.h"
#include "ui_editor_page.h"

namespace vidomir {

TEditorPage::TEditorPage(TWorkspace& workspace, TWindowSettings& settings, QWidget* parent)
    : QWidget(parent), FUi(std::make_unique<Ui::EditorPage>()), FWorkspace(workspace), FSettings(settings) {
    FUi->setupUi(this);
    FSlidesPanel = new TSlidesPanel(workspace, this);
    FMusicPanel = new TMusicPanel(workspace, this);
    FUi->EditorLayout->addWidget(FSlidesPanel);
    FUi->EditorLayout->addWidget(FMusicPanel);

    BindPlayer();
    BindCut();
    connect(FUi->ButtonClosePanel1, &TImageButton::clicked, this,
            [this] { ButtonClosePanel1Click(FSettings.CutHintClosed); });
    connect(FUi->ButtonClosePanel2, &TImageButton::clicked, this,
            [this] { ButtonClosePanel1Click(FSettings.SlidesHintClosed); });
    connect(&workspace, &TWorkspace::StepEntered, this, &TEditorPage::ShowStep);
}

TEditorPage::~TEditorPage() = default;

void TEditorPage::BindPlayer() {
    FUi->ProgressBar->SetLook(TPosbar::TLook::Trimmer);
    FUi->Posbar1->SetLook(TPosbar::TLook::Gauge);
    FUi->Posbar1->SetSize(4);

    TPlaybackControl* playback = &FWorkspace.Playback();
    connect(playback, &TPlaybackControl::FrameChanged, FUi->PanelMix, &TFrameView::SetFrame);
    connect(playback, &TPlaybackControl::Changed, this, &TEditorPage::ShowPlayer);
    connect(FUi->PlayButton, &TImageButton::clicked, playback, &TPlaybackControl::PlayButtonClick);
    connect(FUi->BackButton, &TImageButton::clicked, playback, &TPlaybackControl::StepBack);
    connect(FUi->NextButton, &TImageButton::clicked, playback, &TPlaybackControl::StepForward);
    connect(FUi->ProgressBar, &TPosbar::OnChangePosBegin, this, &TEditorPage::ProgressBarChangePosMoving);
    connect(FUi->ProgressBar, &TPosbar::OnChangePosMoving, this, &TEditorPage::ProgressBarChangePosMoving);
    connect(FUi->ProgressBar, &TPosbar::OnChangePosEnd, this, &TEditorPage::ProgressBarChangePosEnd);
}

void TEditorPage::BindCut() {
    FUi->ProgressBar->SetMinCutSize(TProjectEditor::kMinCutSec);

    TProjectEditor* editor = &FWorkspace.Editor();
    connect(editor, &TProjectEditor::CutChanged, this, &TEditorPage::ShowCut);
    connect(FUi->ButtonCutLeft, &TImageButton::clicked, this, &TEditorPage::ButtonCutLeftClick);
    connect(FUi->ButtonCutRight, &TImageButton::clicked, this, &TEditorPage::ButtonCutRightClick);
    TTimeEdit* begin = FUi->EditBeginTime;
    TTimeEdit* end = FUi->EditEndTime;
    connect(begin, &TTimeEdit::TimeTyped, this, [=] { editor->SetCutBegin(ParseHmsToSeconds(begin->text())); });
    connect(end, &TTimeEdit::TimeTyped, this, [=] { editor->SetCutEnd(ParseHmsToSeconds(end->text())); });
}

void TEditorPage::ButtonCutLeftClick() {
    FWorkspace.Editor().CutLeftAt(FUi->ProgressBar->Position());
}

void TEditorPage::ButtonCutRightClick() {
    FWorkspace.Editor().CutRightAt(FUi->ProgressBar->Position());
}

void TEditorPage::ButtonClosePanel1Click(bool& closed) {
    closed = true;
    ShowStep();
}

void TEditorPage::ShowStep() {
    const TStep step = FWorkspace.Step();
    const bool cutting = step == TStep::Cut;
    FUi->PanelVideoCut->setVisible(cutting && !FSettings.CutHintClosed);
    FUi->PanelCutButton->setVisible(cutting);
    FUi->PanelCutTime->setVisible(cutting);
    FUi->TimeLabel1->setVisible(!cutting);
    FUi->TimeLabel2->setVisible(!cutting);
    FUi->ProgressBar->SetCutMode(cutting);

    FUi->PanelVideoSlides->setVisible(step == TStep::Slides && !FSettings.SlidesHintClosed);
    FSlidesPanel->setVisible(step == TStep::Slides);
    FUi->Posbar1->setVisible(step == TStep::Music);
    FMusicPanel->setVisible(step == TStep::Music);
    ShowPlayer();
    ShowCut();
}

void TEditorPage::ShowPlayer() {
    const TPlaybackControl& playback = FWorkspace.Playback();
    const TTimeline& timeline = playback.Timeline();
    const qint64 position = playback.BarPosition();

    FUi->ProgressBar->SetMin(timeline.Min());
    FUi->ProgressBar->SetMax(timeline.Max());
    FUi->ProgressBar->SetPosition(position);
    FUi->PlayButton->SetDown(playback.Mode() == TPlayerMode::Play);
    FUi->TimeLabel1->setText(SecondsToClockText(position - timeline.Min()));
    FUi->TimeLabel2->setText(SecondsToClockText(timeline.Length()));
    UpdateAudioDuration();
}

void TEditorPage::UpdateAudioDuration() {
    FUi->Posbar1->SetMax(FWorkspace.Playback().Timeline().Length());
    FUi->Posbar1->SetPosition(FWorkspace.Project().MusicLengthSec());
}

void TEditorPage::ShowCut() {
    const TProjectState& project = FWorkspace.Project();
    if (TPosbar& bar = *FUi->ProgressBar; bar.CutMode()) {
        // Each marker is held back by the other, so the begin makes way first.
        bar.SetCutBegin(0);
        bar.SetCutEnd(project.CutEnd);
        bar.SetCutBegin(project.CutBegin);
    }
    FUi->EditBeginTime->ShowSeconds(project.CutBegin);
    FUi->EditEndTime->ShowSeconds(project.CutEnd);
    FUi->LabelCutDurration->setText("Исходное время: " + SecondsToTimeText(project.Recording.DurationSec()));
    FUi->LabelCutPos->setText("После обрезки:  " + SecondsToTimeText(project.CutLengthSec()));
}

void TEditorPage::ProgressBarChangePosMoving(TMovingState dragged, qint64 position) {
    if (dragged != TMovingState::msNone)
        FWorkspace.Playback().Scrub(ApplyDrag(dragged, position));
}

void TEditorPage::ProgressBarChangePosEnd(TMovingState dragged, qint64 position) {
    if (dragged != TMovingState::msNone)
        FWorkspace.Playback().Seek(ApplyDrag(dragged, position));
}

// Returns where the picture belongs: it follows a marker that is dragged.
qint64 TEditorPage::ApplyDrag(TMovingState dragged, qint64 position) {
    switch (dragged) {
        case TMovingState::msLeftCut:
            FWorkspace.Editor().SetCutBegin(FUi->ProgressBar->CutBegin());
            return FWorkspace.Project().CutBegin;
        case TMovingState::msRightCut:
            FWorkspace.Editor().SetCutEnd(FUi->ProgressBar->CutEnd());
            return FWorkspace.Project().CutEnd;
        default: return position;
    }
}

}  // namespace vidomir
