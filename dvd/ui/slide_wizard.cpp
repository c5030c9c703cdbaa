#include "dvd/ui/slide_wizard.h"

#include "common/messages.h"
#include "common/ui/single_press.h"
#include "common/ui/skin.h"
#include "dvd/templates/page_picture.h"
#include "dvd/ui/template_pages.h"
#include "dvd/ui/wizard_size.h"
#include "graphics/view/view.h"
#include "ui_slide_wizard.h"

namespace vidomir {
namespace {

constexpr char kSizeName[] = "SlideEdit";

}  // namespace

TFormSlideWizard::TFormSlideWizard(const QString& projectName, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::FormSlideWizard>()) {
    FUi->setupUi(this);
    LoadWizardSize(*this, kSizeName);
    FPages = std::make_unique<TTemplatePages>(TTemplateKind::Slide, TTemplateSubject{projectName}, *FUi->TabSheetMenu,
                                              *FUi->TabSheetEditor);

    connect(FPages.get(), &TTemplatePages::SelectionChanged, this, &TFormSlideWizard::UpdateComponents);
    connect(FPages.get(), &TTemplatePages::Activated, this, &TFormSlideWizard::PageNext);
    connect(FPages.get(), &TTemplatePages::Opened, this, &TFormSlideWizard::TemplateOpened);
    PressOnceOnDoubleClick(*FUi->ButtonNext);
    connect(FUi->ButtonNext, &QPushButton::clicked, this, &TFormSlideWizard::PageNext);
    connect(FUi->ButtonBack, &QPushButton::clicked, this, &TFormSlideWizard::PageBack);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonSaveTemplate, &QPushButton::clicked, FPages.get(), &TTemplatePages::SaveAsTemplate);
    connect(FUi->ButtonDeleteTemplate, &QPushButton::clicked, FPages.get(), &TTemplatePages::DeleteSelected);
    PageFirst();
}

TFormSlideWizard::~TFormSlideWizard() = default;

void TFormSlideWizard::done(int result) {
    SaveWizardSize(*this, kSizeName);
    QDialog::done(result);
}

bool TFormSlideWizard::Editing() const {
    return FUi->PageControl->currentWidget() == FUi->TabSheetEditor;
}

void TFormSlideWizard::PageFirst() {
    FUi->PageControl->setCurrentWidget(FUi->TabSheetMenu);
    FPages->UpdateTemplatesList();
    UpdateComponents();
}

void TFormSlideWizard::PageNext() {
    // Until the page that it leads to is shown.
    FUi->ButtonNext->setEnabled(false);
    if (Editing()) {
        SaveAsImage();
        done(kSlideReady);
    } else {
        TemplateOpened(FPages->OpenSelected());
        return;
    }
    UpdateComponents();
}

void TFormSlideWizard::TemplateOpened(TTemplatePages::TChoice choice) {
    if (choice == TTemplatePages::TChoice::Loaded) {
        FUi->PageControl->setCurrentWidget(FUi->TabSheetEditor);
        FPages->FocusEditor();
    }
    UpdateComponents();
}

void TFormSlideWizard::PageBack() {
    if (Editing())
        PageFirst();
}

void TFormSlideWizard::SaveAsImage() {
    TBitmap32& slide = FResultBMP.emplace(RenderPage(*FPages->View().GetActivePage()));
    slide.SetResampler(TResampler::TDraftResampler);
    slide.SetDrawMode(TDrawMode::dmBlend);
}

void TFormSlideWizard::UpdateComponents() {
    // Until the template that it opens has come.
    FUi->ButtonNext->setEnabled(!FPages->Loading());
    FUi->ButtonNext->setText(Editing() ? messages::kDone : messages::kNext);
    FUi->ButtonNext->setIcon(Icon(Editing() ? "check_on_accent" : "next_on_accent"));
    // The arrow follows its caption, the tick leads it.
    FUi->ButtonNext->setLayoutDirection(Editing() ? Qt::LeftToRight : Qt::RightToLeft);
    FUi->ButtonBack->setVisible(Editing());
    FUi->ButtonSaveTemplate->setVisible(Editing());
    FUi->ButtonDeleteTemplate->setVisible(!Editing());
    FUi->ButtonDeleteTemplate->setEnabled(FPages->CanDeleteSelected());
}

}  // namespace vidomir
