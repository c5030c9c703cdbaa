// The layer whose outline is a text.
#pragma once

#include "graphics/layers/layer_polygon.h"
#include "graphics/paint/text.h"

namespace vidomir {

// Changing the text resizes the layer, and resizing the layer stretches the text.
class TLvxLayerText : public TLvxLayerPolygon {
    LVX_CLASS(TLvxLayerText, TLvxLayerPolygon);

public:
    TLvxText& Text() const { return *mText; }
    // The name of the line in the view's database that gives the text; empty for none.
    LVX_PROPERTY_OWN_SLOT(QString, DatabaseTag, .Assigned = false);
    // The view's; nothing without a view.
    std::optional<QString> Database() const;

    void DefaultLocation(float width, float height) override;

protected:
    void Construct() override;
    void DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) override;

private:
    TLvxText* mText = nullptr;
};

}  // namespace vidomir
