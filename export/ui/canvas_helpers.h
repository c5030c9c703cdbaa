// Aligned drawing of texts and of the presets' icons.
#pragma once

#include <QImage>

#include "common/bitmaps.h"

class QPainter;
class QWidget;

namespace vidomir {

class TDevicePresets;

// Keeps 2 pixels from the rectangle's edges. Without wordWrap, a text that is too long ends in an ellipsis.
void DrawTextAligned(QPainter& painter, const QString& text, const QRect& rect, TAlignment horizontal,
                     TAlignment vertical, bool wordWrap);
void DrawGraphicAligned(QPainter& painter, const QRect& rect, const QPixmap& graphic, TAlignment horizontal,
                        TAlignment vertical);

// The icon fitted into a square, as sharp as the widget's screen allows.
QPixmap FittedIcon(const QImage& icon, int side, const QWidget& widget);
// A button gets the device's icon and short name, a label the icon; any other control is left alone.
void SetIconTo(const TDevicePresets& device, QWidget& target, bool smallSize);

}  // namespace vidomir
