// A list of graphics that hands mouse input and painting on to its items.
#pragma once

#include "graphics/paint/graphic.h"

namespace vidomir {

class TLvxGraphicList : public TLvxObjectList2 {
    LVX_CLASS(TLvxGraphicList, TLvxObjectList2);

public:
    // The item that receives the mouse; null when the last hit test met none.
    TLvxGraphic* Active() const { return mActive.Get(); }
    void SetActive(TLvxGraphic* item) { mActive = item; }

    // Makes the front-most item under the point active; a handle wins over any body. While a button is held
    // the active item and the answer stay as they are.
    virtual TCursor HitTest(TFloatPoint point);
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point);
    // Also clicks.
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point);
    virtual void MouseClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point);
    // Reaches the active item only while a button is held.
    virtual void MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point);

    // The visible items, back to front.
    virtual void Paint(TBitmap32& buffer, TLvxPaintFlag flag);

private:
    TLvxWeak<TLvxGraphic> mActive;
    Qt::MouseButtons mButtons;
    TCursor mCursor = crNone;
};

}  // namespace vidomir
