#include "dvd/ui/settings_panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>

#include "common/ui/file_dialogs.h"
#include "dvd/templates/wizard_data.h"

namespace vidomir {
namespace {

constexpr char kPictureFilter[] =
    "Изображения (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.tga *.ico *.pcx *.psd *.jp2 *.j2k *.wmf *.emf);;"
    "Все файлы (*)";
constexpr char kPictureCaption[] = "Выбор рисунка";

}  // namespace

void TSettingsPanel::WatchInputs(const std::function<void()>& apply) {
    const auto watch = [&]<typename TInput>(const QList<TInput*>& inputs, auto signal) {
        for (const TInput* input : inputs) {
            connect(input, signal, this, [this, apply] {
                if (!FUpdatingComponents)
                    apply();
            });
        }
    };
    watch(findChildren<QAbstractButton*>(), &QAbstractButton::toggled);
    watch(findChildren<QComboBox*>(), &QComboBox::currentIndexChanged);
    watch(findChildren<QLineEdit*>(), &QLineEdit::textChanged);
    watch(findChildren<QPlainTextEdit*>(), &QPlainTextEdit::textChanged);
    watch(findChildren<QSlider*>(), &QSlider::valueChanged);
    watch(findChildren<QSpinBox*>(), &QSpinBox::valueChanged);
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
    return OpenFileName(parent.window(), kPictureCaption, {}, kPictureFilter);
}

QStringList ChoosePictureFiles(QWidget& parent) {
    return OpenFileNames(parent.window(), kPictureCaption, {}, kPictureFilter);
}

}  // namespace vidomir
