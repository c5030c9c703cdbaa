#include "dvd/ui/settings_panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>

#include "dvd/templates/wizard_data.h"

namespace vidomir {
namespace {

constexpr char kPictureFilter[] =
    "Изображения (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.tga *.ico *.pcx *.psd *.jp2 *.j2k *.wmf *.emf);;"
    "Все файлы (*)";
constexpr char kPictureCaption[] = "Выбор рисунка";

}  // namespace

void TSettingsPanel::SettingsToPanel() {
    const QScopedValueRollback updating(FUpdatingComponents, true);
    Fill();
    UpdateComponents();
}

void TSettingsPanel::PanelToSettings() {
    if (FUpdatingComponents)
        return;
    UpdateComponents();
    Apply();
}

void TSettingsPanel::WatchInputs() {
    const auto watch = [this]<typename TInput, typename TSignal>(TSignal TInput::*signal) {
        for (const TInput* input : findChildren<TInput*>())
            connect(input, signal, this, &TSettingsPanel::PanelToSettings);
    };
    watch(&QAbstractButton::toggled);
    watch(&QSpinBox::valueChanged);
    watch(&QComboBox::currentIndexChanged);
    watch(&QLineEdit::textChanged);
    watch(&QPlainTextEdit::textChanged);
    // Not every QAbstractSlider: scrolling the text changes nothing.
    for (const QSlider* slider : findChildren<QSlider*>())
        connect(slider, &QSlider::valueChanged, this, &TSettingsPanel::PanelToSettings);
}

void TSettingsPanel::ActionToPanel(const TLvxGraphic* layer, QComboBox& code, QSpinBox& title) {
    const TLayerAction action = layer ? LayerAction(*layer) : TLayerAction{};
    code.setCurrentIndex(static_cast<int>(action.Code));
    title.setValue(action.Title);
}

void TSettingsPanel::PanelToAction(TLvxGraphic& layer, const QComboBox& code, const QSpinBox& title) {
    SetLayerAction(layer, {static_cast<TActionCode>(std::max(code.currentIndex(), 0)), title.value()});
}

QString ChoosePictureFile(QWidget& parent) {
    return QFileDialog::getOpenFileName(parent.window(), kPictureCaption, {}, kPictureFilter);
}

QStringList ChoosePictureFiles(QWidget& parent) {
    return QFileDialog::getOpenFileNames(parent.window(), kPictureCaption, {}, kPictureFilter);
}

}  // namespace vidomir
