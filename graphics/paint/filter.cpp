#include "graphics/paint/filter.h"

#include "graphics/paint/pixels.h"
#include "platform/raster/drawing.h"

namespace vidomir {

void TLvxFilter::Construct() {
    Inherited::Construct();
    *mEnable = false;
}

void TLvxFilter::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxFilterMask::Construct() {
    Inherited::Construct();
    mImage = &CreatePart<TLvxImage>();
}

void TLvxFilterMask::Apply(TBitmap32& buffer, const TFloatRect& rect) {
    const QRect area = MakeRect(rect);
    const TLvxCacheScope cache(*mImage, buffer);
    if (mImage->Bitmap().Empty() || area.isEmpty())
        return;

    const QRect clipBefore = buffer.ClipRect();
    buffer.SetClipRect(area);
    TBitmap32 mask = BitmapLike(buffer, buffer.ClipRect().size());
    mask.Draw(area.translated(-buffer.ClipRect().topLeft()), mImage->Bitmap());
    LuminanceToAlpha(buffer, mask, true, Inverse());
    buffer.SetClipRect(clipBefore);
}

}  // namespace vidomir
