#include "graphics/layers/layer_image.h"

#include "graphics/paint/pixels.h"

namespace vidomir {

void TLvxLayerImage::Construct() {
    Inherited::Construct();
    mImage = &CreatePart<TLvxImage>();
    SetProp(true);
}

void TLvxLayerImage::Update() {
    if (!Force() && UpdateLevel() >= kUpdateGeometry) {
        // The fit is made anew after an undo, so it is no step of its own.
        const TLvxHistoryPause pause(History());
        mImage->ApplyTo(*this);
    }
    Inherited::Update();
}

void TLvxLayerImage::DrawContent(TBitmap32& bitmap, const TFloatRect& /*bounds*/, const TFloatRect& client) {
    const TLvxCacheScope cache(*mImage, bitmap);
    mImage->PrepareSurface(bitmap);
    // A copy, since an outer cache bracket may keep the picture for the next drawing.
    TBitmap32 picture = mImage->Bitmap();
    FlipBitmap(picture, FlipX(), FlipY());
    bitmap.Draw(MakeRect(client), picture);
}

void TLvxLayerImage::ChangeProp(const bool& value, const bool& oldValue) {
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    // Otherwise the picture's proportions would undo a free resize as soon as it ends.
    if (!value)
        mImage->SetAutoProp(false);
    Inherited::ChangeProp(value, oldValue);
}

}  // namespace vidomir
