// What the three tabs of the page editor have in common.
#pragma once

#include <QWidget>

class QComboBox;
class QSpinBox;

namespace vidomir {

class TLvxGraphic;
class TLvxView;

// Mirrors a part of the view's selection, and writes every change of a control straight back.
class TSettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TSettingsPanel(TLvxView& view) : FView(view) {}

    void SettingsToPanel();

protected:
    TLvxView& View() const { return FView; }

    // Does nothing while the panel is being filled.
    void PanelToSettings();
    // Makes the changes of all the panel's inputs call PanelToSettings.
    void WatchInputs();

    virtual void Fill() = 0;
    virtual void Apply() = 0;
    // Enables the controls that fit the selection and one another.
    virtual void UpdateComponents() = 0;

    // The hidden controls that carry a layer's button action. The layer may be null.
    static void ActionToPanel(const TLvxGraphic* layer, QComboBox& code, QSpinBox& title);
    static void PanelToAction(TLvxGraphic& layer, const QComboBox& code, const QSpinBox& title);

private:
    TLvxView& FView;
    bool FUpdatingComponents = false;
};

// Both answer with nothing when the user cancels.
QString ChoosePictureFile(QWidget& parent);
QStringList ChoosePictureFiles(QWidget& parent);

}  // namespace vidomir
