// Contours drawn as thick lines, whole or cut into dashes.
#pragma once

#include "platform/raster/polygon32.h"

namespace vidomir {

struct TLineStyle {
    float Width = 1;
    Qt::PenJoinStyle Join = Qt::RoundJoin;
    // For the ends of a polygon that is not closed.
    Qt::PenCapStyle Cap = Qt::FlatCap;
};

// The area that the lines cover. Its subpaths overlap, so it is good for filling only.
QPainterPath ThickLineArea(const TPolygon32& lines, const TLineStyle& style);
// For each line its outer edge and, where it encloses a hole, its inner edge.
std::vector<TContour> ThickLineEdges(const TPolygon32& lines, const TLineStyle& style);

// The dashes as open lines; each contour starts with a dash. None unless both lengths are positive.
TPolygon32 CutIntoDashes(const TPolygon32& lines, float dashLength, float gapLength);

}  // namespace vidomir
