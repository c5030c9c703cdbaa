#include "export/ui/progress_page.h"

#include "common/ui/skin.h"
#include "ui_progress_page.h"

namespace vidomir {
namespace {

void ShowIcon(QLabel& label, const QString& name) {
    label.setPixmap(Icon(name).pixmap(label.minimumSize(), label.devicePixelRatio()));
}

void MarkWaiting(QLabel& image, QProgressBar& gauge) {
    image.clear();
    gauge.setRange(0, 100);
    gauge.setValue(0);
}

void MarkWorking(QLabel& image, QProgressBar& gauge) {
    MarkWaiting(image, gauge);
    ShowIcon(image, "stage_working");
}

void MarkDone(QLabel& image, QProgressBar& gauge) {
    ShowIcon(image, "stage_done");
    gauge.setValue(gauge.maximum());
}

}  // namespace

TProgressPage::TProgressPage(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::ProgressPage>()) {
    FUi->setupUi(this);
    connect(FUi->ButtonCancelCreate, &QAbstractButton::clicked, this, &TProgressPage::CancelClicked);
}

TProgressPage::~TProgressPage() = default;

void TProgressPage::BeginAudio(bool withUpload) {
    MarkWorking(*FUi->ImageAudio, *FUi->GaugeAudio);
    MarkWaiting(*FUi->ImageVideo, *FUi->GaugeVideo);
    MarkWaiting(*FUi->ImageWeb, *FUi->GaugeProgressWeb);
    FUi->PanelLoadSite->setVisible(withUpload);
    ShowIcon(*FUi->ImageDefault, "target_video");
    SetPreview({});
}

// The sound is still being mixed.
void TProgressPage::BeginVideo() {
    MarkWorking(*FUi->ImageVideo, *FUi->GaugeVideo);
}

void TProgressPage::BeginUpload() {
    MarkDone(*FUi->ImageVideo, *FUi->GaugeVideo);
    MarkWorking(*FUi->ImageWeb, *FUi->GaugeProgressWeb);
}

void TProgressPage::EndUpload() {
    MarkDone(*FUi->ImageWeb, *FUi->GaugeProgressWeb);
}

void TProgressPage::SetAudioProgress(int percent) {
    if (percent >= FUi->GaugeAudio->maximum())
        MarkDone(*FUi->ImageAudio, *FUi->GaugeAudio);
    else
        FUi->GaugeAudio->setValue(percent);
}

void TProgressPage::SetVideoProgress(int percent) {
    FUi->GaugeVideo->setValue(percent);
}

void TProgressPage::SetPreview(const QImage& frame) {
    FUi->Image32->SetFrame(frame);
    FUi->ImageDefault->setVisible(frame.isNull());
}

void TProgressPage::SetUploadSteps(int count) {
    FUi->GaugeProgressWeb->setMaximum(std::max(count, 1));
    SetUploadPosition(1);
}

void TProgressPage::SetUploadPosition(int step) {
    FUi->GaugeProgressWeb->setValue(std::min(step, FUi->GaugeProgressWeb->maximum()));
}

}  // namespace vidomir
