// The page editor's tab "Текст": the active text layer.
#pragma once

#include <memory>

#include "dvd/templates/template_library.h"
#include "dvd/ui/settings_panel.h"

class QButtonGroup;

namespace Ui {
class TextPanel;
}

namespace vidomir {

class TLvxLayerText;

class TTextPanel : public TSettingsPanel {
    Q_OBJECT

public:
    TTextPanel(TLvxView& view, TTemplateKind kind);
    ~TTextPanel() override;

    void SettingsTextToPanel();

    // Null unless the active layer is a text.
    TLvxLayerText* Layer() const;
    void AddText();

signals:
    void DeleteRequested();

private:
    void SettingsPanelToText();
    void UpdateComponents();
    int FontIndex(const QString& family) const;
    void SetTextColor(QRgb color);
    void SetOutlineColor(QRgb color);

    std::unique_ptr<Ui::TextPanel> FUi;
    TTemplateKind FKind;
    // The ids are the alignments.
    QButtonGroup* FAlignments;
};

}  // namespace vidomir
