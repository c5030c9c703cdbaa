// The effects that the page editor switches. A layer from a document may lack any of them.
#pragma once

#include "graphics/layers/layer.h"
#include "graphics/paint/effects.h"

namespace vidomir {

template <typename TEffect>
bool EffectEnabled(const TLvxLayer* layer) {
    const TEffect* effect = layer ? layer->Effects().FindIs<TEffect>() : nullptr;
    return effect && effect->Enable();
}

// Adds it, switched off, when it is missing.
template <typename TEffect>
TEffect& EffectOf(TLvxLayer& layer) {
    TEffect* effect = layer.Effects().FindIs<TEffect>();
    return effect ? *effect : CreateItem<TEffect>(layer.Effects());
}

template <typename TEffect>
void EnableEffect(TLvxLayer& layer, bool enable) {
    if (enable != EffectEnabled<TEffect>(&layer))
        EffectOf<TEffect>(layer).SetEnable(enable);
}

// What a new layer's shadow looks like once the user switches it on.
inline void PrepareShadow(TLvxLayer& layer) {
    auto& shadow = EffectOf<TLvxEffectShadow>(layer);
    shadow.SetPersent(true);
    shadow.SetOffset({0.05F, 0.05F});
    shadow.SetSmooth(0.04F);
}

// A new layer's share of the page's width and height.
constexpr float kNewLayerShare = 0.3F;

}  // namespace vidomir
