// Fitting, angles, point tests and clamps. Screen coordinates: y grows downward, angles are in degrees.
#pragma once

#include "platform/raster/geometry.h"

namespace vidomir {

enum class TFitMode { Contain, Cover };
// The size with the proportions of `src` that fits inside `dest`, or covers it; `dest` when either is empty.
TFloatPoint FitSize(TFloatPoint dest, TFloatPoint src, TFitMode mode);

enum class TScaleMode { PerAxis, Smaller, Larger };
// The factors that take `src` to `dest`; (1, 1) when either is empty.
TFloatPoint ScaleFactor(TFloatPoint dest, TFloatPoint src, TScaleMode mode);

TFloatRect ScaleRect(const TFloatRect& rect, float sx, float sy);
TFloatRect DivRect(const TFloatRect& rect, float sx, float sy);

// About the origin, clockwise on the screen.
TFloatPoint RotatePoint(TFloatPoint point, float angle);
// The counter-clockwise turn from p1 to p2, in [0, 360). An arm of no length gives 90.
float AngleBetween(TFloatPoint p1, TFloatPoint center, TFloatPoint p2);
// Into [0, 360); 0 for what is not finite.
float NormalizeAngle(float angle);

int Orientation(TFloatPoint a, TFloatPoint b, TFloatPoint c);
// Edges are outside, and so is the diagonal a-c of the quadrilateral.
bool PointInTriangle(TFloatPoint a, TFloatPoint b, TFloatPoint c, TFloatPoint p);
bool PointInQuad(TFloatPoint a, TFloatPoint b, TFloatPoint c, TFloatPoint d, TFloatPoint p);

int ClampInt(int min, int value, int max);
float ClampSingle(float min, float value, float max);
TFloatPoint ClampPoint(TFloatPoint point, float min, float max);
TFloatRect ClampRect(const TFloatRect& rect, float min, float max);

}  // namespace vidomir
