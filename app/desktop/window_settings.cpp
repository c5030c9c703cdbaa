#include "app/desktop/window_settings.h"

#include <QDateTime>
#include <algorithm>
#include <array>

#include "common/paths.h"

namespace vidomir {
namespace {

constexpr int kNormal = 0;
constexpr int kMaximized = 2;

std::optional<TWindowPlacement> ReadPlacement(const TSettingsKey& key, const QRect& screen) {
    constexpr std::array kNames{"EditPosition", "EditLeft", "EditTop", "EditWidth", "EditHeight"};
    if (!std::ranges::all_of(kNames, [&key](const char* name) { return key.ValueExists(name); }))
        return std::nullopt;

    const auto within = [&key](const char* name, int least, int most) {
        return static_cast<int>(std::clamp<qint64>(key.ReadInteger(name), least, most));
    };
    const int width = within("EditWidth", 0, screen.width());
    const int height = within("EditHeight", 0, screen.height());
    const int left = within("EditLeft", screen.x(), screen.x() + screen.width() - width);
    const int top = within("EditTop", screen.y(), screen.y() + screen.height() - height);
    return TWindowPlacement{{left, top, width, height}, key.ReadInteger("EditPosition") == kMaximized};
}

}  // namespace

TWindowSettings LoadWindowSettings(const QRect& screen) {
    const TSettingsKey key = OpenSettingsSubkey();
    return {ReadPlacement(key, screen), key.ReadInteger("ShowCutInfo") != 0, key.ReadInteger("ShowSlidesInfo") != 0};
}

void SaveWindowSettings(const TWindowSettings& settings) {
    const TSettingsKey key = OpenSettingsSubkey();
    if (const auto& placement = settings.Placement) {
        key.Write("EditTop", placement->Bounds.top());
        key.Write("EditLeft", placement->Bounds.left());
        key.Write("EditWidth", placement->Bounds.width());
        key.Write("EditHeight", placement->Bounds.height());
        key.Write("EditPosition", placement->Maximized ? kMaximized : kNormal);
    }
    if (settings.CutHintClosed)
        key.Write("ShowCutInfo", 1);
    if (settings.SlidesHintClosed)
        key.Write("ShowSlidesInfo", 1);
}

bool RecordFirstStart() {
    const TSettingsKey key = OpenSettingsSubkey();
    if (!key.ValueExists("NewMethod"))
        key.Write("NewMethod", 0);
    return !key.ValueExists("FirstStart") &&
           key.Write("FirstStart", QDateTime::currentDateTime().toString(Qt::ISODate));
}

}  // namespace vidomir
