// Trims one music entry by ear. A borderless window that its caller places; it closes when it loses the focus.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "common/ui/pos_bar.h"
#include "project/document/project_state.h"

namespace Ui {
class FormCutMusic;
}

namespace vidomir {

class TBassPlayer;

class TFormCutMusic : public QDialog {
    Q_OBJECT

public:
    explicit TFormCutMusic(QWidget* parent = nullptr);
    ~TFormCutMusic() override;

    // Borrowed; it must be initialised.
    TBassPlayer* BassPlayer() const { return FBassPlayer; }
    void SetBassPlayer(TBassPlayer* player) { FBassPlayer = player; }

    // The entry must live until the dialog has closed, and only "Сохранить" changes it. False without a
    // player and for a file that cannot be opened.
    bool LoadParams(TSoundParams& params);

    void done(int result) override;

signals:
    // The dialog has closed, saved or not.
    void OnChangeCut();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowProgress();
    void RefreshEdits();
    void SetCut(qint64 beginMs, qint64 endMs);
    void FollowMarker(TMovingState dragged);
    void MovePlayer(TMovingState dragged, qint64 positionMs);
    bool ReopenPlayer();
    void TogglePlay();
    void Save();

    std::unique_ptr<Ui::FormCutMusic> FUi;
    TBassPlayer* FBassPlayer = nullptr;
    TSoundParams FParams;
    TSoundParams* OriginalParams = nullptr;
    QTimer TimerProgress;
};

}  // namespace vidomir
