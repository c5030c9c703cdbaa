// What the three tabs of the page editor have in common.
#pragma once

#include <QScopedValueRollback>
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

protected:
    TLvxView& View() const { return FView; }

    // Calls `apply` when an input of the panel changes, except while the result of UpdatingComponents() lives.
    void WatchInputs(const std::function<void()>& apply);
    [[nodiscard]] QScopedValueRollback<bool> UpdatingComponents() {
        return QScopedValueRollback(FUpdatingComponents, true);
    }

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
