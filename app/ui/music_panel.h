// The three cards of the music step: the music list, the voice-over and the volumes.
#pragma once

#include <QWidget>
#include <array>

#include "app/workspace.h"

class QMenu;
class QSlider;

namespace Ui {
class PanelMusicMicro;
}

namespace vidomir {

class TFormCutMusic;
class TImageButton;

class TMusicPanel : public QWidget {
    Q_OBJECT

public:
    TMusicPanel(TWorkspace& workspace, QWidget* parent);
    ~TMusicPanel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TVolumeControls {
        TAudioType Source;
        QSlider* Bar;
        TImageButton* Mute;
    };

    void BindMusic();
    void BindVoice();
    void BindVolumes();

    void ShowProject();
    void ShowMusic();
    void EnableMusicButtons();
    void ShowVoice();
    void ShowVolumes();

    void ButtonAdd1Click(const QWidget& button);
    void MenuItemMusicAddFileClick();
    void MenuItemMusicAddCollectionClick();
    void AddMusic(const std::vector<TSoundParams>& entries);
    void ListBoxAudioClick(int row);
    void ButtonGoTopClick(int offset);
    void ButtonDelClick();
    void ButtonClearClick();
    void ButtonAddMicroClick();

    std::unique_ptr<Ui::PanelMusicMicro> FUi;
    TWorkspace& FWorkspace;
    std::array<TVolumeControls, 3> FVolumes;
    QMenu* FPopupMusicAdd = nullptr;

    // Measures new files, and plays for the collection and the trim dialog.
    TBassPlayer FBassPlayer1;
    // The entry that the trim dialog edits, and its row; -1 while there is none.
    TSoundParams FParamsBase;
    int FTrimmedRow = -1;
    std::unique_ptr<TFormCutMusic> FFormCutMusic;
};

}  // namespace vidomir
