#include "graphics/layers/layer_polygon.h"

#include "graphics/view/page.h"
#include "platform/raster/drawing.h"

namespace vidomir {

void TLvxLayerPolygon::Construct() {
    Inherited::Construct();
    mFill = &CreatePart<TLvxFillPolygon>();
    mFill->SetSolid(kBlack32);
    mStroke = &CreatePart<TLvxStrokePolygon>();
    mStroke->SetSolid(0xFF7F0000);
}

void TLvxLayerPolygon::Update() {
    const float grown = mFill->GrowEnable() ? mFill->GrowWidth() : 0;
    SetMargin(MarginForLines(grown + (mStroke->Enable() ? mStroke->Width() : 0)));
    Inherited::Update();
}

void TLvxLayerPolygon::DefaultLocation(float width, float height) {
    if (!Page() || !Prop()) {
        Inherited::DefaultLocation(width, height);
        return;
    }
    const TFloatPoint page = Page()->ClientSize();
    const float side = std::min(page.X * width, page.Y * height);
    SetPosition(TFloatRect::Around(page / 2, {side, side}));
}

void TLvxLayerPolygon::FitOutline(const TFloatRect& client) {
    const TFloatRect box = mPolygon->Bounds();
    mAdaptiveTransform = Adaptive() && box.HasArea() ? RectOntoRect(box, client) : QTransform();
    mAdaptivePolygon = *mPolygon;
    mAdaptivePolygon.Transform(mAdaptiveTransform);
}

TPolygon32 TLvxLayerPolygon::BuildPolygon(const TFloatRect& /*bounds*/, const TFloatRect& /*client*/) const {
    return mAdaptivePolygon;
}

void TLvxLayerPolygon::DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) {
    FitOutline(client);
    TPolygon32 outline = BuildPolygon(bounds, client);

    const TLvxCacheScope cache(*mFill, bitmap);
    mFill->PrepareSurface(bitmap);
    // A growing fill replaces the outline, and the stroke follows the new one.
    mFill->DrawPolygon(bitmap, outline);
    mStroke->DrawPolygon(bitmap, outline);
}

}  // namespace vidomir
