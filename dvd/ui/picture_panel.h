// The page editor's tab "Рисунок": the active picture layer.
#pragma once

#include <memory>

#include "dvd/templates/template_library.h"
#include "dvd/ui/settings_panel.h"

namespace Ui {
class PicturePanel;
}

namespace vidomir {

class TLvxLayerImage;

class TPicturePanel : public TSettingsPanel {
    Q_OBJECT

public:
    TPicturePanel(TLvxView& view, TTemplateKind kind);
    ~TPicturePanel() override;

    void SettingsImageToPanel();

    // Null unless the active layer is a picture.
    TLvxLayerImage* Layer() const;
    // Asks for the files, and selects the layer of the last.
    void AddImages();

signals:
    void DeleteRequested();

private:
    void SettingsPanelToImage();
    void UpdateComponents();
    void SetOutlineColor(QRgb color);

    std::unique_ptr<Ui::PicturePanel> FUi;
    TTemplateKind FKind;
};

}  // namespace vidomir
