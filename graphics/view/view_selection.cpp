// TLvxView: which pages and layers are selected, and arranging the selected layers.

#include "graphics/layers/layer_bitmap.h"
#include "graphics/layers/layer_curve.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

using enum TLvxLayerDragMode;

TLvxLayerDragMode LoneDragMode(const TLvxLayer& layer) {
    if (layer.As<TLvxLayerCurve>())
        return ldm_Polygon;
    return layer.As<TLvxLayerBitmap>() ? ldm_Transform : ldm_None;
}

// Of the layers' turned rectangles.
struct TGroupBounds {
    TFloatRect All;
    TFloatPoint Smallest;
    TFloatPoint Largest;
};

std::optional<TGroupBounds> GroupBounds(const TLvxObjectList& layers) {
    std::optional<TGroupBounds> group;
    for (const TLvxLayer* layer : layers.ItemsOf<TLvxLayer>()) {
        const TFloatRect bounds = layer->BoundPosition();
        const TFloatPoint size = bounds.Size();
        const auto [all, smallest, largest] = group.value_or(TGroupBounds{bounds, size, size});
        group = {all.United(bounds),
                 {std::min(smallest.X, size.X), std::min(smallest.Y, size.Y)},
                 {std::max(largest.X, size.X), std::max(largest.Y, size.Y)}};
    }
    return group && group->All.HasArea() ? group : std::nullopt;
}

TFloatRect Aligned(const TFloatRect& position, const TGroupBounds& group, TLvxViewLayerAlign mode) {
    using enum TLvxViewLayerAlign;
    const auto sized = [&](float width, float height) { return TFloatRect::At(position.TopLeft(), {width, height}); };
    switch (mode) {
        case vla_Left: return position + TFloatPoint{group.All.Left - position.Left, 0};
        case vla_Top: return position + TFloatPoint{0, group.All.Top - position.Top};
        case vla_Right: return position + TFloatPoint{group.All.Right - position.Right, 0};
        case vla_Bottom: return position + TFloatPoint{0, group.All.Bottom - position.Bottom};
        case vla_MinWidth: return sized(group.Smallest.X, position.Height());
        case vla_MaxWidth: return sized(group.Largest.X, position.Height());
        case vla_MinHeight: return sized(position.Width(), group.Smallest.Y);
        case vla_MaxHeight: return sized(position.Width(), group.Largest.Y);
    }
    return position;
}

}  // namespace

TLvxPage* TLvxView::GetActivePage() const {
    return mActivePages->FindIs<TLvxPage>();
}

TLvxLayer* TLvxView::GetActiveLayer() const {
    return mActiveLayers->FindIs<TLvxLayer>();
}

bool TLvxView::IsSelected(const TLvxObject& pageOrLayer) const {
    return mActivePages->IndexOf(&pageOrLayer) >= 0 || mActiveLayers->IndexOf(&pageOrLayer) >= 0;
}

void TLvxView::Fire(const std::function<void()>& event) const {
    if (event && !Destroying())
        event();
}

bool TLvxView::SelectPage(TLvxPage* page, bool multyMode) {
    if (!page)
        return false;
    const TLvxBatch batch(*this, kUpdateGeometry);
    const TLvxHistoryChange step(*this);
    const bool added = !IsSelected(*page);
    if (added) {
        if (!multyMode)
            UnSelectPage(false);
        mActivePages->Add(*page);
        page->SetVisible(true);
    } else if (multyMode) {
        DeSelectPage(page, false);
    }
    mActivePages->Sort();
    Fire(OnChangeActivePage);
    return added;
}

void TLvxView::DeSelectPage(TLvxPage* page, bool signal) {
    const TLvxBatch batch(*this, kUpdateGeometry);
    const bool selected = page && IsSelected(*page);
    if (selected) {
        mActivePages->Remove(*page);
        page->SetVisible(false);
    }
    UnSelectLayer(true);
    if (selected && signal)
        Fire(OnChangeActivePage);
}

void TLvxView::UnSelectPage(bool signal) {
    const TLvxBatch batch(*this, kUpdateGeometry);
    while (TLvxPage* page = GetActivePage())
        DeSelectPage(page, false);
    if (signal)
        Fire(OnChangeActivePage);
}

void TLvxView::AssignDragModes() const {
    for (TLvxLayer* layer : mActiveLayers->ItemsOf<TLvxLayer>())
        layer->SetDragMode(GetActiveLayerCount() > 1 ? ldm_MultyTransform : LoneDragMode(*layer));
}

bool TLvxView::SelectLayer(TLvxLayer* layer, bool multyMode) {
    if (!layer || IsSelected(*layer)) {
        if (multyMode)
            DeSelectLayer(layer, true);
        return false;
    }
    const TLvxBatch batch(*this, kUpdateGeometry);
    if (!multyMode)
        UnSelectLayer(false);
    mActiveLayers->Add(*layer);
    mActiveLayers->Sort();
    AssignDragModes();
    Fire(OnChangeActiveLayer);
    return true;
}

void TLvxView::DeSelectLayer(TLvxLayer* layer, bool signal) {
    if (!layer || !IsSelected(*layer))
        return;
    const TLvxBatch batch(*this, kUpdateGeometry);
    mActiveLayers->Remove(*layer);
    mActiveLayers->Sort();
    layer->SetDragMode(ldm_None);
    AssignDragModes();
    if (signal)
        Fire(OnChangeActiveLayer);
}

void TLvxView::UnSelectLayer(bool signal) {
    const TLvxBatch batch(*this, kUpdateGeometry);
    while (TLvxLayer* layer = GetActiveLayer())
        DeSelectLayer(layer, false);
    if (signal)
        Fire(OnChangeActiveLayer);
}

void TLvxView::SyncSelection() {
    const TLvxBatch batch(*this, kUpdateGeometry);
    for (TLvxPage* page : mPages->ItemsOf<TLvxPage>()) {
        if (page->Visible() != IsSelected(*page))
            SelectPage(page, true);
    }
    for (TLvxLayer* layer : mActiveLayers->ItemsOf<TLvxLayer>()) {
        if (!layer->Visible())
            DeSelectLayer(layer, true);
    }
}

void TLvxView::MoveSelectedLayers(const std::function<TFloatRect(TFloatRect position)>& move) {
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    for (TLvxLayer* layer : mActiveLayers->ItemsOf<TLvxLayer>())
        layer->SetPosition(move(layer->Position()));
}

void TLvxView::LayerCenter(const TFloatRect& rect, TLvxViewLayerCenter mode) {
    const std::optional<TGroupBounds> group = GroupBounds(*mActiveLayers);
    if (!group)
        return;
    const TFloatPoint axes{mode == TLvxViewLayerCenter::vlc_Vertical ? 0.0f : 1.0f,
                           mode == TLvxViewLayerCenter::vlc_Horizontal ? 0.0f : 1.0f};
    MoveSelectedLayers([&](TFloatRect position) { return position + (rect.Center() - group->All.Center()) * axes; });
}

void TLvxView::LayerAlign(TLvxViewLayerAlign mode) {
    if (const std::optional<TGroupBounds> group = GroupBounds(*mActiveLayers))
        MoveSelectedLayers([&](TFloatRect position) { return Aligned(position, *group, mode); });
}

}  // namespace vidomir
