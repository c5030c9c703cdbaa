#include "graphics/ui/button_color.h"

#include <QAbstractButton>

#include "platform/raster/drawing.h"

namespace vidomir {

void SetButtonColor(QAbstractButton& button, QSize size, TColor32 color) {
    const QSize pixels = size * button.devicePixelRatio();
    TBitmap32 swatch(pixels.width(), pixels.height(), WithAlpha(color, 255));
    FrameRect(swatch, swatch.BoundsRect(), 0x40000000);
    button.setIcon(QPixmap::fromImage(swatch.Image()));
    button.setIconSize(size);
}

}  // namespace vidomir
