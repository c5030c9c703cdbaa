#include "dvd/ui/template_pages.h"

#include <QLayout>

#include "common/messages.h"
#include "common/paths.h"
#include "common/ui/dialog_holder.h"
#include "common/ui/message_box.h"
#include "dvd/ui/page_editor.h"
#include "dvd/ui/template_viewer.h"
#include "export/ui/edit_form.h"
#include "graphics/layers/layer.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/picture_cache.h"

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
    if (Loading())
        return TChoice::Loading;
    const int index = FViewer->SelectedIndex();
    if (index == 0 && FLibrary.Kind() == TTemplateKind::DvdMenu) {
        FTemplateName.clear();
        return TChoice::NoMenu;
    }
    if (index != 0 && !FileExists(FViewer->SelectedFile()))
        return TChoice::Failed;

    const QString fileName =
        index == 0 ? FLibrary.StandardFolder() + "1.zemt" : TTemplateLibrary::TemplateOf(FViewer->SelectedFile());
    // The loader ends just after it has handed its template over, and only then takes another.
    const bool started = FLoader.Start([this, fileName](const std::stop_token&) {
        // A function that is posted is copied.
        auto unpacked = std::make_shared<TUnpackedTemplate>(FLibrary.UnpackTemplate(fileName));
        FLoader.Post([this, unpacked] { TakeTemplate(std::move(*unpacked)); });
        return TJobEnd::Done;
    });
    if (!started)
        return TChoice::Failed;
    FWaiting.emplace();
    return TChoice::Loading;
}

// The page is drawn at once with the pictures that are ready; the others are decoded on a worker, and the page
// is drawn again with them before it is shown.
void TTemplatePages::TakeTemplate(TUnpackedTemplate unpacked) {
    const QString fileName = unpacked.FileName;
    std::vector<TPictureRequest> pictures;
    QString error;
    {
        const TDeferredPictures deferred;
        error = FLibrary.LoadTemplate(View(), std::move(unpacked), FSubject);
        pictures = deferred.Requests();
    }
    if (!error.isEmpty()) {
        FWaiting.reset();
        TitledMessageBox(messages::kTemplateLoadFailed + "\n(" + error + ')', QMessageBox::Information);
        emit Opened(TChoice::Failed);
        return;
    }
    if (pictures.empty()) {
        ShowTemplate(fileName);
        return;
    }
    const auto drawAgain = [this, fileName] {
        for (TLvxPage* page : View().Pages().ItemsOf<TLvxPage>()) {
            const TLvxBatch pageBatch(*page, kUpdateContent);
            for (TLvxLayer* layer : page->Layers().ItemsOf<TLvxLayer>()) {
                const TLvxBatch layerBatch(*layer, kUpdateContent);
            }
        }
        ShowTemplate(fileName);
    };
    const bool started = FDecoder.Start([this, pictures, drawAgain](const std::stop_token&) {
        DecodePictures(pictures);
        FDecoder.Post(drawAgain);
        return TJobEnd::Done;
    });
    // Only in the moment between two decoders' ends.
    if (!started) {
        DecodePictures(pictures);
        drawAgain();
    }
}

void TTemplatePages::ShowTemplate(const QString& fileName) {
    FWaiting.reset();
    FTemplateName = FileNameWithoutExt(fileName);
    FEditor->ShowLoadedPages();
    emit Opened(TChoice::Loaded);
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
