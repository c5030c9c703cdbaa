// One page of a view, such as a title slide or a DVD menu: a background, layers and two snap grids.
#pragma once

#include "graphics/paint/collections.h"
#include "graphics/paint/fill.h"
#include "graphics/paint/graphic_geometry.h"
#include "graphics/view/format.h"
#include "graphics/view/grid.h"

namespace vidomir {

class TLvxView;

// Made with a view as its owner, a page joins that view's pages. It is visible exactly while it is selected.
class TLvxPage : public TLvxGraphic2 {
    LVX_CLASS(TLvxPage, TLvxGraphic2);

public:
    // Null for a page outside any view.
    TLvxView* View() const { return mView; }
    TLvxFormatPage& Format() const { return *mFormat; }
    TLvxFill& Fill() const { return *mFill; }
    TLvxFilterCollection& Filters() const { return *mFilters; }
    TLvxEffectCollection& Effects() const { return *mEffects; }
    TLvxLayerCollection& Layers() const { return *mLayers; }
    TLvxGridRect& GridRect() const { return *mGridRect; }
    TLvxGridAngle& GridAngle() const { return *mGridAngle; }

    // The background over the whole position. It is rendered when it is first needed after a change.
    const TBitmap32& Bitmap();

    // One batch on each layer.
    void BeginUpdateLayers();
    void EndUpdateLayers(int level);

    void HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) override;
    TCursor HitTest(TFloatPoint point, TLvxHitTestFlag flag) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;
    // With the border, even when that is disabled.
    void Print(TBitmap32& buffer) override;

protected:
    void Attach() override;
    void Construct() override;
    void AfterConstruct() override;
    void BeforeDestruct() override;
    void Destruct() override;
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    void Update() override;
    void ChangeVisible(const bool& value, const bool& oldValue) override;
    void ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) override;
    bool CopiesKeepVisible() const override { return false; }

private:
    std::array<TLvxGraphicList*, 3> Collections() const { return {mFilters.get(), mEffects.get(), mLayers.get()}; }
    // Layers grow and shrink with their page.
    void ScaleLayers(TFloatPoint oldSize);

    TBitmap32 RenderBackground(TResampler resampler) const;
    void PaintBackground(TBitmap32& buffer, const QRect& target);
    void PaintGuides(TBitmap32& buffer, const QRect& position) const;

    TLvxView* mView = nullptr;
    bool mPrintMode = false;
    // Empty while they are out of date. The second is the first at the size last shown, so that a drag does not
    // stretch it anew at every step.
    TBitmap32 mBitmap;
    TBitmap32 mShownBitmap;

    TLvxPtr<TLvxFormatPage> mFormat;
    TLvxFill* mFill = nullptr;
    TLvxPtr<TLvxFilterCollection> mFilters;
    TLvxPtr<TLvxEffectCollection> mEffects;
    TLvxPtr<TLvxLayerCollection> mLayers;
    TLvxPtr<TLvxGridRect> mGridRect;
    TLvxPtr<TLvxGridAngle> mGridAngle;
};

}  // namespace vidomir
