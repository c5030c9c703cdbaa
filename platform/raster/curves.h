// Curves through or along control points, flattened into contours.
#pragma once

#include "platform/raster/polygon32.h"

namespace vidomir {

// These pass through every third and every second point; the points between steer them. Points left over at
// the end are joined by straight lines.
TContour CubicBezier(const TContour& points);
TContour QuadraticBezier(const TContour& points);

// Passes smoothly through every point and stays inside their box.
TContour CubicSpline(const TContour& points);
// Runs from the first point to the last and touches the middle of each inner segment (a B-spline).
TContour QuadraticSpline(const TContour& points);

}  // namespace vidomir
