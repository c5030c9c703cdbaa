#include "dvd/ui/dvd_wizard.h"

#include "common/messages.h"
#include "common/ui/desktop_open.h"
#include "common/ui/message_box.h"
#include "common/ui/single_press.h"
#include "common/ui/skin.h"
#include "common/ui/wait_cursor.h"
#include "dvd/authoring/page_menus.h"
#include "dvd/ui/dvd_path_page.h"
#include "dvd/ui/template_pages.h"
#include "dvd/ui/wizard_size.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"
#include "project/document/project_state.h"
#include "ui_dvd_wizard.h"

namespace vidomir {
namespace {

const QString kSizeSetting = QStringLiteral("DVDEdit");
// The button that the blank-disc prompt names.
const QString kGoOn = QStringLiteral("Продолжить");

bool AskForDisc(QWidget* owner) {
    // The text tells the user which button to press.
    const auto nameTheButton = [](QMessageBox& box) { box.button(QMessageBox::Retry)->setText(kGoOn); };
    return OwnedMessageBox(owner, messages::kProductName, messages::kInsertDisc, QMessageBox::Information,
                           QMessageBox::Retry | QMessageBox::Cancel, nameTheButton) == QMessageBox::Retry;
}

void ShowResult(const QString& path, const QString& whenMissing) {
    if (QFileInfo::exists(path))
        ShowDocumentFolder(path);
    else
        AppMessageBox(whenMissing, QMessageBox::Information);
}

void ShowProgress(QAbstractButton& label, QProgressBar& gauge, double percent) {
    gauge.setValue(Round(percent));
    if (percent <= 0)
        return;
    const bool working = percent < 100;
    QFont font = label.font();
    font.setBold(working);
    label.setFont(font);
    label.setIcon(Icon(working ? "step_working" : "step_done"));
}

}  // namespace

TFormDVDWizard::TFormDVDWizard(const TProjectState& project, const QImage& previewPicture, QWidget* parent,
                               TDriveLister listDrives)
    : QDialog(parent), FUi(std::make_unique<Ui::FormDVDWizard>()), DVDBuilder(ProjectConversion(project)) {
    FUi->setupUi(this);
    const TTemplateSubject subject{project.ProjectName,
                                   project.FirstBMP.Exists() ? project.FirstBMP.Picture : previewPicture};
    FTemplates =
        std::make_unique<TTemplatePages>(TTemplateKind::DvdMenu, subject, *FUi->TabSheetMenu, *FUi->TabSheetEditor);
    FPathPage = std::make_unique<TDvdPathPage>(DVDBuilder, std::move(listDrives));
    FPathPage->RefuseOutput = [project](const QString& fileName) { return OutputOverInput(project, fileName); };
    FUi->TabSheetPath->layout()->addWidget(FPathPage.get());
    // They are captions with a picture, and nothing to press.
    for (QWidget* label : {FUi->ButtonGaugeMenu, FUi->ButtonGaugeTitle, FUi->ButtonGaugeFolders})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // As in the main window and the slide editor, the arrow follows the caption.
    FUi->ButtonNext->setIcon(Icon("next_on_accent"));
    FUi->ButtonNext->setLayoutDirection(Qt::RightToLeft);
    PressOnceOnDoubleClick(*FUi->ButtonNext);

    DVDBuilder.AskForDisc = [this] { return AskForDisc(this); };
    connect(&DVDBuilder, &TDVDBuilder::OnProgress, this, &TFormDVDWizard::BuildOnProgress);
    connect(&DVDBuilder, &TDVDBuilder::OnPreview, this, &TFormDVDWizard::BuildOnPreview);
    connect(&DVDBuilder, &TDVDBuilder::OnFinish, this, &TFormDVDWizard::BuildOnFinish);
    connect(&DVDBuilder, &TDVDBuilder::OnLog, this, &TFormDVDWizard::Log);
    connect(FTemplates.get(), &TTemplatePages::SelectionChanged, this, &TFormDVDWizard::UpdateComponents);
    connect(FTemplates.get(), &TTemplatePages::Activated, this, &TFormDVDWizard::PageNext);
    connect(FPathPage.get(), &TDvdPathPage::Changed, this, &TFormDVDWizard::UpdateComponents);
    connect(FPathPage.get(), &TDvdPathPage::OutputsChecked, this, &TFormDVDWizard::StartBurn);

    const auto onClick = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    onClick(FUi->ButtonNext, &TFormDVDWizard::PageNext);
    onClick(FUi->ButtonBack, &TFormDVDWizard::PageBack);
    onClick(FUi->ButtonCancel, &TFormDVDWizard::ButtonCancelClick);
    onClick(FUi->ButtonSaveTemplate, [this] { FTemplates->SaveAsTemplate(); });
    onClick(FUi->ButtonDeleteTemplate, [this] { FTemplates->DeleteSelected(); });
    onClick(FUi->ButtonOpenDisc,
            [this] { ShowResult(DVDBuilder.Burner().GetDeviceFolder(), messages::kBurntFolderNotFound); });
    onClick(FUi->ButtonOpenFolders, [this] { ShowResult(DVDBuilder.FolderTarget(), messages::kChosenFolderNotFound); });
    onClick(FUi->ButtonOpenISO, [this] { ShowResult(FPathPage->IsoFileName(), messages::kChosenFileNotFound); });

    LoadWizardSize(*this, kSizeSetting);
    PageFirst();
}

TFormDVDWizard::~TFormDVDWizard() {
    FPathPage->SaveSettings();
    SaveWizardSize(*this, kSizeSetting);
}

void TFormDVDWizard::PageFirst() {
    FTemplates->UpdateTemplatesList();
    ShowPage(FUi->TabSheetMenu);
}

void TFormDVDWizard::PageNext() {
    // Until the page that it leads to is shown.
    FUi->ButtonNext->setEnabled(false);
    if (OnPage(FUi->TabSheetMenu))
        OpenTemplate();
    else if (OnPage(FUi->TabSheetEditor))
        ShowPage(FUi->TabSheetPath);
    else if (OnPage(FUi->TabSheetPath))
        CheckOutputs();
    UpdateComponents();
}

void TFormDVDWizard::CheckOutputs() {
    FCheckingOutputs = true;
    FPathPage->CheckOutputs();
}

void TFormDVDWizard::PageBack() {
    if (OnPage(FUi->TabSheetPath) && !FTemplates->TemplateName().isEmpty())
        ShowPage(FUi->TabSheetEditor);
    else if (OnPage(FUi->TabSheetPath) || OnPage(FUi->TabSheetEditor))
        PageFirst();
}

void TFormDVDWizard::ShowPage(QWidget* page) {
    FUi->PageControl->setCurrentWidget(page);
    FUi->LabelPageTitle->setText(page->windowTitle());
    UpdateComponents();
}

bool TFormDVDWizard::OnPage(const QWidget* page) const {
    return FUi->PageControl->currentWidget() == page;
}

void TFormDVDWizard::OpenTemplate() {
    switch (FTemplates->OpenSelected()) {
        case TTemplatePages::TChoice::Loaded:
            ShowPage(FUi->TabSheetEditor);
            FTemplates->FocusEditor();
            break;
        case TTemplatePages::TChoice::NoMenu: ShowPage(FUi->TabSheetPath); break;
        case TTemplatePages::TChoice::Failed: break;
    }
}

void TFormDVDWizard::UpdateComponents() {
    const bool building = OnPage(FUi->TabSheetBurn);
    const bool finished = OnPage(FUi->TabSheetFinish);
    FUi->ButtonNext->setVisible(!building && !finished);
    FUi->ButtonNext->setEnabled(!FCheckingOutputs && (!OnPage(FUi->TabSheetPath) || FPathPage->AnyOutput()));
    FUi->ButtonBack->setVisible(!building && !finished);
    FUi->ButtonBack->setEnabled(!FCheckingOutputs && !OnPage(FUi->TabSheetMenu));
    FUi->ButtonCancel->setText(finished ? messages::kClose : messages::kCancel);
    FUi->ButtonCancel->setEnabled(!building || !DVDBuilder.Stopped());
    FUi->ButtonSaveTemplate->setVisible(OnPage(FUi->TabSheetEditor));
    FUi->ButtonDeleteTemplate->setVisible(OnPage(FUi->TabSheetMenu));
    FUi->ButtonDeleteTemplate->setEnabled(FTemplates->CanDeleteSelected());
    if (finished)
        UpdateFinishPage();
}

void TFormDVDWizard::UpdateFinishPage() {
    // After a stop, a file of the image's name is an older one.
    const bool made = DVDBuilder.Errors().isEmpty() && !DVDBuilder.Stopped();
    FUi->ButtonOpenDisc->setVisible(FPathPage->Burn());
    FUi->ButtonOpenDisc->setEnabled(made);
    FUi->ButtonOpenFolders->setVisible(FPathPage->KeepFolders());
    FUi->ButtonOpenFolders->setEnabled(made && FolderExists(DVDBuilder.FolderTarget()));
    FUi->ButtonOpenISO->setVisible(FPathPage->SaveIso());
    FUi->ButtonOpenISO->setEnabled(made && FileExists(FPathPage->IsoFileName()));
    FUi->ImageFinish->setVisible(made);
}

void TFormDVDWizard::StartBurn(bool outputsReady) {
    FCheckingOutputs = false;
    UpdateComponents();
    if (!outputsReady)
        return;

    const QString& workFolder = FTemplates->Library().WorkFolder();
    {
        const TWaitCursor waitCursor;
        TLvxView* menus = FTemplates->TemplateName().isEmpty() ? nullptr : &FTemplates->View();
        SetDvdContent(DVDBuilder, menus, FPathPage->Frame(), workFolder);
    }
    if (DVDBuilder.CountTitles() == 0) {
        AppMessageBox(messages::kNoDvdFiles, QMessageBox::Information);
        return;
    }

    ShowPage(FUi->TabSheetBurn);
    const TPreset preset = GetPreset(FPathPage->Frame(), FPathPage->Quality());
    const bool keep = FPathPage->KeepFolders();
    DVDBuilder.StartDVDBuild(keep ? FPathPage->FolderName() : workFolder, &preset, !keep);
}

void TFormDVDWizard::StopBurn() {
    DVDBuilder.StopDVDBuild();
    UpdateComponents();
}

void TFormDVDWizard::BuildOnProgress() {
    ShowProgress(*FUi->ButtonGaugeMenu, *FUi->GaugeMenu, DVDBuilder.ProgressMenus());
    ShowProgress(*FUi->ButtonGaugeTitle, *FUi->GaugeTitle, DVDBuilder.ProgressTitles());
    ShowProgress(*FUi->ButtonGaugeFolders, *FUi->GaugeFolders, DVDBuilder.ProgressDVD());
    const bool writing = DVDBuilder.ProgressDVD() > 0;
    FUi->ImagePreview->setVisible(!writing);
    FUi->ImageBurn->setVisible(writing);
}

void TFormDVDWizard::BuildOnPreview(const QImage& picture) {
    if (picture.isNull())
        return;
    // A DVD's pixels are not square; show the picture as a player will.
    const int width = FPathPage->Frame().Narrow ? picture.height() * 4 / 3 : picture.height() * 16 / 9;
    FUi->ImagePreview->SetFrame(
        picture.scaled(width, picture.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TFormDVDWizard::BuildOnFinish() {
    ShowPage(FUi->TabSheetFinish);
    if (FCloseWhenStopped)
        QDialog::reject();
    else if (!DVDBuilder.Errors().isEmpty())
        AppMessageBox(messages::kCannotCreateDvd + ": " + DVDBuilder.Errors(), QMessageBox::Warning);
    else if (DVDBuilder.Stopped())
        AppMessageBox(messages::kDvdStopped, QMessageBox::Information);
}

void TFormDVDWizard::ButtonCancelClick() {
    if (OnPage(FUi->TabSheetBurn))
        StopBurn();
    else
        QDialog::reject();
}

void TFormDVDWizard::reject() {
    if (FCloseWhenStopped)
        return;
    if (OnPage(FUi->TabSheetBurn) && AppMessageBox(messages::kStopDvdQuestion, QMessageBox::Question,
                                                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The build may have ended while the question was open.
    FCloseWhenStopped = OnPage(FUi->TabSheetBurn);
    if (FCloseWhenStopped)
        StopBurn();
    else
        QDialog::reject();
}

}  // namespace vidomir
