#include "dvd/ui/template_pages.h"

#include <QLayout>

#include "common/messages.h"
#include "common/paths.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "common/ui/wait_cursor.h"
#include "dvd/ui/page_editor.h"
#include "dvd/ui/template_viewer.h"
#include "export/ui/edit_form.h"

namespace vidomir {
namespace {

bool Confirmed(const QString& question) {
    return TitledMessageBox(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

TTemplatePages::TTemplatePages(TTemplateKind kind, TTemplateSubject subject, QWidget& templateSheet,
                               QWidget& editorSheet)
    : FLibrary(kind),
      FSubject(std::move(subject)),
      FViewer(new TTemplateViewer(&templateSheet)),
      FEditor(new TPageEditor(kind, &editorSheet)) {
    templateSheet.layout()->addWidget(FViewer);
    templateSheet.setFocusProxy(FViewer);
    editorSheet.layout()->addWidget(FEditor);
    connect(FViewer, &QListWidget::itemSelectionChanged, this, &TTemplatePages::SelectionChanged);
    connect(FViewer, &QListWidget::doubleClicked, this, &TTemplatePages::Activated);
    connect(FViewer, &TTemplateViewer::DeletePressed, this, [this] {
        if (CanDeleteSelected())
            DeleteSelected();
    });
}

TLvxView& TTemplatePages::View() const {
    return FEditor->View();
}

QWidget* TTemplatePages::Window() const {
    return FEditor->window();
}

void TTemplatePages::UpdateTemplatesList() {
    FViewer->clear();
    if (FLibrary.Kind() == TTemplateKind::DvdMenu)
        FViewer->Append(ProgramPath() + "Data/nomenu.png", {});
    const int firstTemplate = FViewer->count();
    for (const QString& preview : FLibrary.Previews())
        FViewer->Append(preview, FLibrary.IsUserTemplate(preview) ? FileNameWithoutExt(preview) : QString());
    FViewer->setCurrentRow(std::min(firstTemplate, FViewer->count() - 1));
    FViewer->setFocus();
}

TTemplatePages::TChoice TTemplatePages::OpenSelected() {
    const int index = FViewer->SelectedIndex();
    if (index == 0 && FLibrary.Kind() == TTemplateKind::DvdMenu) {
        FTemplateName.clear();
        return TChoice::NoMenu;
    }
    if (index != 0 && !FileExists(FViewer->SelectedFile()))
        return TChoice::Failed;

    const QString fileName =
        index == 0 ? FLibrary.StandardFolder() + "1.zemt" : TTemplateLibrary::TemplateOf(FViewer->SelectedFile());
    const QString error = [&] {
        const TWaitCursor waiting;
        return FLibrary.LoadTemplate(View(), fileName, FSubject);
    }();
    if (!error.isEmpty()) {
        TitledMessageBox(messages::kTemplateLoadFailed + "\n(" + error + ')', QMessageBox::Information);
        return TChoice::Failed;
    }
    FTemplateName = FileNameWithoutExt(fileName);
    FEditor->ShowLoadedPages();
    return TChoice::Loaded;
}

void TTemplatePages::FocusEditor() {
    FEditor->setFocus();
}

bool TTemplatePages::MayReplace(const QString& name) const {
    return !FileExists(FLibrary.UserTemplateFile(name)) || Confirmed(messages::kReplaceTemplateQuestion);
}

void TTemplatePages::SaveAsTemplate() {
    const QString suggestion = FLibrary.Kind() == TTemplateKind::Slide ? FSubject.ProjectName : FTemplateName;
    const TDialogHolder<TEditForm> dialog(Window());
    do {
        if (dialog->ShowModalEx(messages::kSaveTemplateCaption, messages::kEnterTemplateName + ':', suggestion) !=
            TEditForm::kOk)
            return;
    } while (!TTemplateLibrary::IsValidName(dialog->Text()) || !MayReplace(dialog->Text()));

    FTemplateName = dialog->Text();
    if (const QString error = FLibrary.SaveTemplate(View(), FTemplateName); !error.isEmpty())
        TitledMessageBox(error, QMessageBox::Information);
}

bool TTemplatePages::CanDeleteSelected() const {
    return FLibrary.IsUserTemplate(FViewer->SelectedFile());
}

void TTemplatePages::DeleteSelected() {
    const QString preview = FViewer->SelectedFile();
    if (!FileExists(preview) || !FileExists(TTemplateLibrary::TemplateOf(preview)))
        return;
    if (!CanDeleteSelected()) {
        TitledMessageBox("Невозможно удалить стандартный шаблон.", QMessageBox::Critical);
        return;
    }
    if (!Confirmed(messages::kDeleteTemplateQuestion))
        return;
    if (!FLibrary.DeleteTemplate(preview))
        TitledMessageBox("Не удалось удалить шаблон.", QMessageBox::Critical);
    if (!FileExists(preview))
        FViewer->model()->removeRow(FViewer->SelectedIndex());
    emit SelectionChanged();
}

}  // namespace vidomir
