// The page editor's tab "Фон": the fill of the active page and, for a DVD menu, its music and duration.
#pragma once

#include <memory>

#include "dvd/templates/template_library.h"
#include "dvd/ui/settings_panel.h"

class QButtonGroup;

namespace Ui {
class BackgroundPanel;
}

namespace vidomir {

class TLvxImage;

class TBackgroundPanel : public TSettingsPanel {
    Q_OBJECT

public:
    TBackgroundPanel(TLvxView& view, TTemplateKind kind);
    ~TBackgroundPanel() override;

    void SettingsBkgndToPanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SettingsPanelToBkgnd();
    void UpdateComponents();
    void SelectPicture(TLvxImage& image);
    void SelectMusic();

    std::unique_ptr<Ui::BackgroundPanel> FUi;
    // The ids are the fill modes.
    QButtonGroup* FModes;
};

}  // namespace vidomir
