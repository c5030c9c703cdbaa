#include "app/ui/update_form.h"

#include "app/notices/schedule.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "ui_update_form.h"

namespace vidomir {

TFormUpdate::TFormUpdate(QWidget* parent, TNoticeSources sources)
    : QDialog(parent), FUi(std::make_unique<Ui::FormUpdate>()), FSources(std::move(sources)) {
    FUi->setupUi(this);
    FUi->LabelTitle->setText(messages::kProductName);
    FUi->PanelResult->hide();
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonLater, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonDownload, &QPushButton::clicked, this, [] { OpenWebPage(messages::kDownloadPage); });
}

TFormUpdate::~TFormUpdate() = default;

void TFormUpdate::FormActivate() {
    if (!std::exchange(FFirstActive, false))
        return;
    FUpdateThread.Start([this](std::stop_token stop) {
        FUpdateThread.Post([this, info = FetchUpdateInfo(FSources, stop)] { ShowResult(info); });
        return TJobEnd::Done;
    });
}

void TFormUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TFormUpdate::done(int result) {
    FCancelled = true;
    FUpdateThread.Cancel();
    QDialog::done(result);
}

void TFormUpdate::ShowResult(const TUpdateInfo& info) {
    if (FCancelled)
        return;
    FState = info.State;
    const bool failed = info.State == TUpdateState::CheckFailed;
    if (!failed)
        RecordUpdateCheck();
    if (info.State == TUpdateState::NewVersion) {
        ShowNewVersion(info);
        return;
    }
    FUi->LabelCheck->setText(failed ? messages::kUpdateCheckFailed : messages::kLatestVersion);
    FUi->ButtonCancel->setText(messages::kClose);
}

void TFormUpdate::ShowNewVersion(const TUpdateInfo& info) {
    FUi->LabelVersion->setText(info.Version);
    QLabel* const labels[TUpdateInfo::kMaxNotes] = {FUi->Label1, FUi->Label2, FUi->Label3, FUi->Label4, FUi->Label5};
    for (int i = 0; i < TUpdateInfo::kMaxNotes; ++i) {
        labels[i]->setVisible(i < info.Notes.size());
        if (i < info.Notes.size())
            labels[i]->setText("• " + info.Notes[i]);
    }
    FUi->PanelCheck->hide();
    FUi->PanelResult->show();
    FUi->ButtonDownload->setFocus();
    show();
}

}  // namespace vidomir
