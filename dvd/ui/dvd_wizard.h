// The DVD wizard: the user picks and edits a menu, chooses the outputs and watches the build.
#pragma once

#include <QDialog>

#include "dvd/authoring/dvd_builder.h"
#include "dvd/ui/template_pages.h"

namespace Ui {
class FormDVDWizard;
}

namespace vidomir {

class TDvdPathPage;

// Shown with exec(). One window makes at most one DVD.
class TFormDVDWizard : public QDialog {
    Q_OBJECT

public:
    // Keeps a snapshot of the project. Without an intro slide, the menu's buttons show the preview's picture. The
    // window opens at once, and its list of drives fills when the lister has found them.
    TFormDVDWizard(const TProjectState& project, const QImage& previewPicture, QWidget* parent = nullptr,
                   TDriveLister listDrives = ListDiscDrives);
    ~TFormDVDWizard() override;

    const TDVDBuilder& Builder() const { return DVDBuilder; }

    // The close box and Escape. A running build is stopped first, if the user agrees.
    void reject() override;

signals:
    // A line for the main window's log.
    void Log(const QString& line);

private:
    void PageFirst();
    void PageNext();
    void PageBack();
    void ShowPage(QWidget* page);
    bool OnPage(const QWidget* page) const;
    void TemplateOpened(TTemplatePages::TChoice choice);
    void UpdateComponents();
    void UpdateFinishPage();

    void CheckOutputs();
    void StartBurn(bool outputsReady);
    void StopBurn();
    void BuildOnProgress();
    void BuildOnPreview(const QImage& picture);
    void BuildOnFinish();
    void ButtonCancelClick();

    std::unique_ptr<Ui::FormDVDWizard> FUi;
    // Before the builder, which may still be working in the templates' work folder.
    std::unique_ptr<TTemplatePages> FTemplates;
    TDVDBuilder DVDBuilder;
    std::unique_ptr<TDvdPathPage> FPathPage;
    bool FCloseWhenStopped = false;
    // The drive is being asked whether the build can start.
    bool FCheckingOutputs = false;
};

}  // namespace vidomir
