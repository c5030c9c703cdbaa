// The page that the cut, slides and music steps share: the player, and under it the step's own panel.
#pragma once

#include <QWidget>

#include "app/desktop/window_settings.h"
#include "app/workspace.h"
#include "common/ui/pos_bar.h"

namespace Ui {
class EditorPage;
}

namespace vidomir {

class TEditorPage : public QWidget {
    Q_OBJECT

public:
    // The settings say which hints the user has closed, and are told when another is. Both outlive the page.
    TEditorPage(TWorkspace& workspace, TWindowSettings& settings, QWidget* parent);
    ~TEditorPage() override;

private:
    void BindPlayer();
    void BindCut();
    void ButtonCutLeftClick();
    void ButtonCutRightClick();
    void ButtonClosePanel1Click(bool& closed);

    void ShowStep();
    void ShowPlayer();
    void UpdateAudioDuration();
    void ShowCut();

    void ProgressBarChangePosMoving(TMovingState dragged, qint64 position);
    void ProgressBarChangePosEnd(TMovingState dragged, qint64 position);
    qint64 ApplyDrag(TMovingState dragged, qint64 position);

    std::unique_ptr<Ui::EditorPage> FUi;
    TWorkspace& FWorkspace;
    TWindowSettings& FSettings;
    QWidget* FSlidesPanel = nullptr;
    QWidget* FMusicPanel = nullptr;
};

}  // namespace vidomir
