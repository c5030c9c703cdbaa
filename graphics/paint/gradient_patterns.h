// The shapes of gradients, as small bitmaps that are stretched over their target.
#pragma once

#include <array>
#include <span>

#include "platform/raster/bitmap32.h"

namespace vidomir {

enum class TLvxGradientStyle {
    gsRadialC,
    gsRadialT,
    gsRadialB,
    gsRadialL,
    gsRadialR,
    gsRadialTL,
    gsRadialTR,
    gsRadialBL,
    gsRadialBR,
    gsLinearH,
    gsLinearV,
    gsReflectedH,
    gsReflectedV,
    gsDiagonalLF,
    gsDiagonalLB,
    gsDiagonalRF,
    gsDiagonalRB,
    gsArrowL,
    gsArrowR,
    gsArrowU,
    gsArrowD,
    gsDiamond,
    gsButterfly,
};
constexpr int kGradientStyleCount = static_cast<int>(TLvxGradientStyle::gsButterfly) + 1;

using TGradientTable = std::array<TColor32, 256>;

// Spreads at least two stops evenly over 1 / `shift` of the table.
TGradientTable GradientTable(std::span<const TColor32> stops, float shift);
TBitmap32 GradientPattern(TLvxGradientStyle style, const TGradientTable& table);
// The bounding box of the turned pattern, its corners filled by repeating the pattern.
TBitmap32 RotatedPattern(const TBitmap32& pattern, float angle);

}  // namespace vidomir
