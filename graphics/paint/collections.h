// The lists that views, pages and layers keep. Each reads only items of its own kind from a document.
#pragma once

#include "graphics/paint/filter.h"
#include "graphics/paint/graphic_list.h"

namespace vidomir {

// What a document may hold: far more than anyone makes by hand, and little enough to be read in seconds.
constexpr int kMostPages = 100;
constexpr int kMostLayers = 500;
constexpr int kMostEffects = 32;

class TLvxPageCollection : public TLvxGraphicList {
    LVX_CLASS(TLvxPageCollection, TLvxGraphicList);

protected:
    void Construct() override;
};

class TLvxLayerCollection : public TLvxGraphicList {
    LVX_CLASS(TLvxLayerCollection, TLvxGraphicList);

protected:
    void Construct() override;
};

class TLvxEffectCollection : public TLvxGraphicList {
    LVX_CLASS(TLvxEffectCollection, TLvxGraphicList);

public:
    // The width that the enabled effects of absolute size need on each side of the content.
    virtual TFloatRect CalcBorder() const;
    // Each enabled effect draws around what the earlier ones made of the content in `rect`.
    virtual void Apply(TBitmap32& buffer, TFloatRect rect);

protected:
    void Construct() override;
    void Changed() override;
};

class TLvxFilterCollection : public TLvxGraphicList {
    LVX_CLASS(TLvxFilterCollection, TLvxGraphicList);

public:
    virtual void Apply(TBitmap32& buffer, const TFloatRect& rect, TLvxFilterType types);

protected:
    void Construct() override;
    void Changed() override;
};

}  // namespace vidomir
