// One item of a page: its rendering, its filters and effects, its handles, and being dragged with others.
#pragma once

#include "graphics/layers/pixel_share.h"
#include "graphics/paint/collections.h"
#include "graphics/paint/graphic_geometry.h"

namespace vidomir {

class TLvxPage;
class TLvxView;

// How the view lets a selected layer be edited: by its handles, together with others, or point by point.
enum class TLvxLayerDragMode { ldm_None, ldm_Transform, ldm_MultyTransform, ldm_Polygon };

// Indices of the view's handle styles.
constexpr int HandleAt(int corner) {
    return corner + 1;
}
constexpr int kIdleBodyHandle = 0;
constexpr int kMoveHandle = HandleAt(kCenter);
constexpr int kRotationHandle = HandleAt(kRotationPoint);
constexpr int kVertexHandle = 11;

// Made with a page as its owner, a layer goes on top of that page's layers.
class TLvxLayer : public TLvxGraphic3 {
    LVX_CLASS(TLvxLayer, TLvxGraphic3);

public:
    // Null without a page.
    TLvxView* View() const { return mView; }
    TLvxPage* Page() const { return mPage; }
    // The rendering, which covers BoundPosition() with one pixel for each design unit.
    const TBitmap32& Buffer() const { return mBuffer; }
    TLvxFilterCollection& Filters() const { return *mFilters; }
    TLvxEffectCollection& Effects() const { return *mEffects; }

    LVX_PROPERTY(float, Transparent, .Range = kFractionRange, .Level = kUpdateNotify);
    // Whether the layer is hit by its drawn pixels, within HitAlphaSize of the mouse, or by its rectangle.
    LVX_PROPERTY(bool, HitAlpha, .Default = true, .Level = kUpdateNotify, .Stored = false, .Recorded = false);
    LVX_PROPERTY(int, HitAlphaSize, .Default = 5, .Range = kExtentRange, .Level = kUpdateNotify, .Stored = false,
                 .Recorded = false);

    TLvxLayerDragMode DragMode() const { return mDragMode; }
    void SetDragMode(TLvxLayerDragMode mode) { mDragMode = mode; }
    bool Drag() const { return mDrag; }
    // Of a drag: where the mouse was last, in view coordinates, and the handle that it holds.
    TFloatPoint DragMouse() const { return mDragMouse; }
    int DragCorner() const { return mDragCorner; }

    // Centres the layer on its page. The arguments are fractions of the page's size.
    virtual void DefaultLocation(float width, float height);

    // Whether a visible pixel lies near the point, or inside the rectangle, in view coordinates.
    bool BufferHitTest(TFloatPoint point) const;
    bool BufferHitTest(const TFloatRect& rect) const;

    // The page's viewport, moved inside its border.
    TLvxViewport GetViewport() const override;
    void SetViewport(const TLvxViewport& viewport) override;

    TCursor HitTest(TFloatPoint point, TLvxHitTestFlag flag) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;

protected:
    void Attach() override;
    void Construct() override;
    void Detach() override;
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    void ChangeVisible(const bool& value, const bool& oldValue) override;

    // During a drag the content that there is has to do.
    bool ContentIsStale() const { return !Force() && UpdateLevel() >= kUpdateContent; }
    // Gives the bitmap the position's size, has the content drawn in the location's part of it, and runs the
    // filters and effects over it.
    void RenderContent(TBitmap32& bitmap);
    // Both rectangles are relative to the location's top-left corner, and so is the bitmap.
    virtual void DrawContent(TBitmap32& /*bitmap*/, const TFloatRect& /*bounds*/, const TFloatRect& /*client*/) {}
    // False when bitmaps of the layer's present size would be more than all layers together may hold.
    bool ReservePixels();
    // The margin that lines of that width need around their points.
    static TFloatRect MarginForLines(float width) { return TFloatRect::Uniform(width / 1.2f + 1); }
    // Room around the location for what the effects draw beside the content: shadows, glows, reflections.
    void MakeRoomForEffects();

    // `mouse` is in view coordinates. AdvanceDrag returns how far it has moved.
    void BeginDrag(TFloatPoint mouse, int handle);
    TFloatPoint AdvanceDrag(TFloatPoint mouse);
    void EndDrag(int level);

    // These need a view.
    TCursor HandleCursor(int handle) const;
    TCursor BodyCursor() const;
    void PaintFrame(TBitmap32& buffer) const;
    void PaintLine(TBitmap32& buffer, TFloatPoint from, TFloatPoint to, int handle) const;
    void PaintHandle(TBitmap32& buffer, TFloatPoint point, int handle) const;

    TBitmap32 mBuffer;
    // Where the drag has taken the position, before any snapping.
    TFloatRect mTempPosition;

private:
    TFloatPoint PageBorderShift(TFloatPoint scale) const;
    bool DragsWithOthers() const { return mView && mDragMode == TLvxLayerDragMode::ldm_MultyTransform; }
    // In one batch of the view.
    void ForEachSelected(const std::function<void(TLvxLayer&)>& action);
    const TBitmap32& StretchedBuffer(QSize size);
    void PaintBuffer(TBitmap32& buffer);

    TLvxView* mView = nullptr;
    TLvxPage* mPage = nullptr;
    TLvxPtr<TLvxFilterCollection> mFilters;
    TLvxPtr<TLvxEffectCollection> mEffects;
    TPixelShare mRenderedPixels;

    // The buffer at the size last shown, so that dragging one layer does not stretch all the others anew.
    TBitmap32 mShown;
    qint64 mShownFrom = 0;
    TPixelShare mShownPixels;

    TLvxLayerDragMode mDragMode = TLvxLayerDragMode::ldm_None;
    bool mDrag = false;
    TFloatPoint mDragMouse;
    int mDragCorner = kIdleBodyHandle;
};

}  // namespace vidomir
