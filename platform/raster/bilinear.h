// Bilinear sampling of a picture. Qt hands this work to a thread pool, which for the small bitmaps of a drag
// takes longer than the work itself.
#pragma once

#include <QImage>
#include <QTransform>

namespace vidomir {

// What lies beyond the picture: its edge pixels again, or nothing, which antialiases a slanted edge.
enum class TPixelAccessMode { pamSafe, pamTransparentEdge };

// The `area` of the transformed picture. Both are ARGB32. Colours count by their alpha, so what lies under a
// transparent pixel never shows. It skips pixels when it shrinks to less than about half.
QImage SampleBilinear(const QImage& picture, const QTransform& transform, const QRect& area, TPixelAccessMode edge);

}  // namespace vidomir
