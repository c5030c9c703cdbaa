#include "dvd/ui/wizard_size.h"

#include <QScreen>
#include <QWidget>

#include "common/paths.h"

namespace vidomir {
namespace {

constexpr QSize kSmallest{600, 450};

}  // namespace

void LoadWizardSize(QWidget& window, const QString& name) {
    const QSize largest = window.screen()->size().expandedTo(kSmallest);
    window.setMinimumSize(kSmallest);
    window.setMaximumSize(largest);
    const TSettingsKey key = OpenSettingsSubkey();
    const auto side = [&](const char* suffix, int limit) {
        return static_cast<int>(std::clamp<qint64>(key.ReadInteger(name + suffix), 0, limit));
    };
    if (key.ValueExists(name + "Width") && key.ValueExists(name + "Height"))
        window.resize(side("Width", largest.width()), side("Height", largest.height()));
}

void SaveWizardSize(const QWidget& window, const QString& name) {
    const TSettingsKey key = OpenSettingsSubkey();
    key.Write(name + "Width", window.width());
    key.Write(name + "Height", window.height());
}

}  // namespace vidomir
