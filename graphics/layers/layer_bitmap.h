// A layer that draws its content upright into a bitmap of its own and maps that onto its turned rectangle.
// The mouse moves, resizes and turns it.
#pragma once

#include "graphics/layers/layer.h"

namespace vidomir {

class TLvxLayerBitmap : public TLvxLayer {
    LVX_CLASS(TLvxLayerBitmap, TLvxLayer);

public:
    // Keeps the proportions while it is resized. The Ctrl key inverts it.
    LVX_PROPERTY(bool, Prop, .StoredDefault = true, .Level = kUpdateNotify);

    TCursor HitTest(TFloatPoint point, TLvxHitTestFlag flag) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) override;
    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;

protected:
    void Construct() override;
    void Update() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    void DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) override;

private:
    // What the buffer was made from. While it stays the same, as in a move, so does the buffer.
    struct TProjection {
        qint64 Content = 0;
        QSize Bounds;
        QSize Upright;
        float Angle = 0;

        bool operator==(const TProjection&) const = default;
    };

    void Project();

    bool ShowsHandles() const { return View() && DragMode() == TLvxLayerDragMode::ldm_Transform; }
    bool BodyContains(TFloatPoint mouse) const;
    // `point` is on the screen.
    std::optional<int> HandleUnder(TFloatPoint point) const;
    TCursor TurnedCursor(TCursor cursor) const;

    void DragEdges(TFloatPoint movement);
    void ApplyTempPosition(int anchor);
    void DragAngle(TFloatPoint from, TFloatPoint to);

    TBitmap32 mBitmap;
    TProjection mProjection;

    // PositionProp() at the start of the drag.
    TFloatPoint mProps;
    bool mPropSwap = false;
    float mTempAngle = 0;
};

}  // namespace vidomir
