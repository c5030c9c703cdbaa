#include "graphics/paint/collections.h"

#include "graphics/layers/layer.h"
#include "graphics/paint/effects.h"
#include "graphics/view/page.h"

namespace vidomir {

void TLvxPageCollection::Construct() {
    Inherited::Construct();
    SetItemClass(TLvxPage::StaticClass(), kMostPages);
}

void TLvxLayerCollection::Construct() {
    Inherited::Construct();
    SetItemClass(TLvxLayer::StaticClass(), kMostLayers);
}

void TLvxEffectCollection::Construct() {
    Inherited::Construct();
    SetItemClass(TLvxEffect::StaticClass(), kMostEffects);
}

void TLvxEffectCollection::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

TFloatRect TLvxEffectCollection::CalcBorder() const {
    TFloatRect border;
    for (const TLvxEffect* effect : ItemsOf<TLvxEffect>()) {
        if (effect->Enable() && !effect->Persent())
            border = effect->CalcBorder(border);
    }
    return {std::abs(border.Left), std::abs(border.Top), border.Right, border.Bottom};
}

void TLvxEffectCollection::Apply(TBitmap32& buffer, TFloatRect rect) {
    bool first = true;
    for (TLvxEffect* effect : ItemsOf<TLvxEffect>()) {
        if (!effect->Enable())
            continue;
        // A bleed only extends what another effect has drawn.
        if (!first || !effect->As<TLvxEffectBleed>())
            effect->Apply(buffer, rect);
        first = false;
    }
}

void TLvxFilterCollection::Construct() {
    Inherited::Construct();
    SetItemClass(TLvxFilter::StaticClass(), kMostEffects);
}

void TLvxFilterCollection::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxFilterCollection::Apply(TBitmap32& buffer, const TFloatRect& rect, TLvxFilterType types) {
    for (TLvxFilter* filter : ItemsOf<TLvxFilter>()) {
        if (filter->Enable() && filter->Types() == types)
            filter->Apply(buffer, rect);
    }
}

}  // namespace vidomir
