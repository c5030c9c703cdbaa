#include "graphics/paint/graphic_list.h"

namespace vidomir {
namespace {

constexpr Qt::MouseButtons kTrackedButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

}  // namespace

TCursor TLvxGraphicList::HitTest(TFloatPoint point) {
    if (mButtons)
        return mCursor;

    const std::vector<TLvxGraphic*> items = ItemsOf<TLvxGraphic>();
    for (const TLvxHitTestOption part : {htf_Corner, htf_Bitmap}) {
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const TCursor cursor = (*item)->Visible() ? (*item)->HitTest(point, part) : crNone;
            if (cursor != crNone) {
                mActive = *item;
                return mCursor = cursor;
            }
        }
    }
    mActive = nullptr;
    return mCursor = crNone;
}

void TLvxGraphicList::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    mButtons |= kTrackedButtons & button;
    if (mActive)
        mActive->MouseDown(button, shift, point);
}

void TLvxGraphicList::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    if (mActive)
        mActive->MouseUp(button, shift, point);
    if (kTrackedButtons & button) {
        MouseClick(button, shift, point);
        mButtons.setFlag(button, false);
    }
}

void TLvxGraphicList::MouseClick(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    if (mActive)
        mActive->MouseClick(button, shift, point);
}

void TLvxGraphicList::MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) {
    if (mButtons && mActive)
        mActive->MouseMove(shift, point);
}

void TLvxGraphicList::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    for (TLvxGraphic* item : ItemsOf<TLvxGraphic>()) {
        if (item->Visible())
            item->Paint(buffer, flag);
    }
}

}  // namespace vidomir
