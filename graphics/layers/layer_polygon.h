// The layer that fills and strokes an outline.
#pragma once

#include "graphics/layers/layer_bitmap.h"
#include "graphics/paint/fill.h"

namespace vidomir {

class TLvxLayerPolygon : public TLvxLayerBitmap {
    LVX_CLASS(TLvxLayerPolygon, TLvxLayerBitmap);

public:
    // In coordinates of its own. A document does not hold it.
    LVX_PROPERTY(TPolygon32, Polygon, .Stored = false, .Recorded = false);
    // Stretches the outline to the client rectangle.
    LVX_PROPERTY(bool, Adaptive, .Default = true, .Stored = false, .Recorded = false);
    // The outline as it was last drawn, and what made it out of Polygon().
    const TPolygon32& AdaptivePolygon() const { return mAdaptivePolygon; }
    const QTransform& AdaptiveTransform() const { return mAdaptiveTransform; }

    TLvxFillPolygon& Fill() const { return *mFill; }
    TLvxStrokePolygon& Stroke() const { return *mStroke; }

    // With Prop, the largest square inside those fractions of the page's client rectangle.
    void DefaultLocation(float width, float height) override;

protected:
    void Construct() override;
    void Update() override;
    void DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) override;
    virtual TPolygon32 BuildPolygon(const TFloatRect& bounds, const TFloatRect& client) const;

private:
    void FitOutline(const TFloatRect& client);

    TPolygon32 mAdaptivePolygon;
    QTransform mAdaptiveTransform;
    TLvxFillPolygon* mFill = nullptr;
    TLvxStrokePolygon* mStroke = nullptr;
};

}  // namespace vidomir
