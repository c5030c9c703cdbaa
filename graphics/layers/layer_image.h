// The layer that shows a picture file.
#pragma once

#include "graphics/layers/layer_bitmap.h"

namespace vidomir {

class TLvxLayerImage : public TLvxLayerBitmap {
    LVX_CLASS(TLvxLayerImage, TLvxLayerBitmap);

public:
    TLvxImage& Image() const { return *mImage; }
    LVX_PROPERTY(bool, FlipX);
    LVX_PROPERTY(bool, FlipY);

protected:
    void Construct() override;
    void Update() override;
    void DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) override;
    void ChangeProp(const bool& value, const bool& oldValue) override;

private:
    TLvxImage* mImage = nullptr;
};

// These let a document name the role of a picture.
class TLvxLayerLogo : public TLvxLayerImage {
    LVX_CLASS(TLvxLayerLogo, TLvxLayerImage);
};
class TLvxLayerPicture : public TLvxLayerImage {
    LVX_CLASS(TLvxLayerPicture, TLvxLayerImage);
};
class TLvxLayerClipart : public TLvxLayerImage {
    LVX_CLASS(TLvxLayerClipart, TLvxLayerImage);
};

}  // namespace vidomir
