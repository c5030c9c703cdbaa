// Passing the drawing settings from one bitmap to another.
#pragma once

#include "platform/raster/bitmap32.h"

namespace vidomir {

inline void SetBitmapResampler(TBitmap32& bitmap, TResampler resampler) {
    bitmap.SetResampler(resampler);
}
inline constexpr auto& EnsureResampler = SetBitmapResampler;

inline void CopyResampler(TBitmap32& dst, const TBitmap32& src) {
    dst.SetResampler(src.Resampler());
}

inline void SetDrawModes(TBitmap32& bitmap, TDrawMode drawMode, TCombineMode combineMode) {
    bitmap.SetDrawMode(drawMode);
    bitmap.SetCombineMode(combineMode);
}

inline void CopyDrawMode(TBitmap32& dst, const TBitmap32& src) {
    SetDrawModes(dst, src.DrawMode(), src.CombineMode());
}

}  // namespace vidomir
