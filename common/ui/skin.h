// The program's look: its style sheet, colours and icons, and Russian for Qt's own dialogs.
#pragma once

#include <QColor>
#include <QIcon>

namespace vidomir {

// The colours of resources/skin.qss, for what is painted by hand.
namespace skin {
constexpr QColor kWindow{0xF4, 0xF5, 0xF7};
constexpr QColor kSurface{0xFF, 0xFF, 0xFF};
constexpr QColor kBorder{0xD5, 0xD8, 0xDE};
constexpr QColor kText{0x2B, 0x2F, 0x36};
constexpr QColor kMutedText{0x6B, 0x72, 0x7E};
constexpr QColor kDisabled{0xB4, 0xB9, 0xC2};
constexpr QColor kAccent{0xF0, 0x7F, 0x1E};
constexpr QColor kAccentDark{0xC9, 0x62, 0x0A};
constexpr QColor kSelection{0xFF, 0xE3, 0xC4};
// Behind a button under the pointer.
constexpr QColor kHover{0xFF, 0xF8, 0xF0};
// Behind video and pages.
constexpr QColor kStage{0x1E, 0x20, 0x24};
}  // namespace skin

// Once, right after the QApplication is made.
void ApplySkin();

// resources/icons/<name>.svg. Layouts name the same file as ":/icons/<name>.svg".
QIcon Icon(const QString& name);

}  // namespace vidomir
