// The editor's window: a wizard over one project. It binds menus, tabs and pages to the workspace.
#pragma once

#include <QMainWindow>
#include <thread>

#include "app/desktop/window_settings.h"
#include "app/link/recorder_link.h"
#include "app/ui/notices.h"
#include "app/workspace.h"

namespace Ui {
class MainForm;
}

namespace vidomir {

class TEditorPage;
class TExportPages;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // The argument names a project, which is opened once the window is on the screen.
    explicit TMainForm(const QString& firstArgument = {});
    ~TMainForm() override;

    TWorkspace& Workspace() { return FWorkspace; }

signals:
    // The window has been closed and the recorder has ended: the program may end.
    void Finished();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    bool FormCloseQuery();
    void LoadParams(const QString& argument);

    void PutBottomBarLastInTabOrder();
    void PlaceWindow();
    void BindFileMenu();
    void BindSteps();
    void BindExport();
    void BindLink();
    void BindNotices();

    void UpdateActivePage(TStep step);
    void Navigation();
    void ShowNextButton(bool converts);
    void BlockMenu(bool blocked);
    void GoTo(TStep step);
    void TabControlMainChange(int tab);
    void ButtonNextClick();
    void ButtonBackClick();

    void PanelCreateDvdClick();
    void sPanel1Click();
    void BringToFront();
    void SecondStart(const QString& projectFile);

    std::unique_ptr<Ui::MainForm> FUi;
    TWindowSettings FSettings;
    bool FFirstActivate = false;
    TNotices FNotices{*this};
    TRecorderLink FLink;
    TWorkspace FWorkspace;
    // Not left to the window's children: these two must go before the link and the workspace that they use.
    std::unique_ptr<TEditorPage> FEditorPage;
    std::unique_ptr<TExportPages> FExportPages;
    std::jthread FAssociationWorker;
};

}  // namespace vidomir
