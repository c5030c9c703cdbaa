// A colour swatch as a button's picture.
#pragma once

#include "platform/raster/bitmap32.h"

class QAbstractButton;

namespace vidomir {

// The colour is shown opaque, inside a thin outline that keeps white visible.
void SetButtonColor(QAbstractButton& button, QSize size, TColor32 color);

}  // namespace vidomir
