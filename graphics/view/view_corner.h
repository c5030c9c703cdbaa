// The look and the cursor of one kind of selection handle.
#pragma once

#include "graphics/paint/image.h"

namespace vidomir {

enum class TLvxViewCornerStyle { vcs_Rect, vcs_Image };

class TLvxViewCorner : public TLvxObject {
    LVX_CLASS(TLvxViewCorner, TLvxObject);

public:
    TLvxViewCornerStyle Style = TLvxViewCornerStyle::vcs_Rect;
    // Half the side of a square handle.
    float RectSize = 5;
    TColor32 FillColor = 0xFFFF0000;
    TColor32 StrokeColor = 0xFF7F7F7F;
    TCursor Cursor = crDrag;

    // A dense display is given "<name>@2x.<extension>" where that exists.
    QString ImageFileName() const { return mImage->FileName(); }
    void SetImageFileName(const QString& fileName);

    // Cursor when the mouse is on the handle at `point`, else crNone. Both are in the buffer's pixels, so a handle
    // is hit where it is drawn, whatever the zoom.
    TCursor HitTest(TFloatPoint mouse, TFloatPoint point) const;
    // `point` is in the buffer's pixels. Only a picture turns with the angle.
    void Paint(TBitmap32& buffer, TFloatPoint point, float angle) const;

protected:
    void Construct() override;

private:
    // Of the view's display.
    float PixelRatio() const;

    TLvxPtr<TLvxImage> mImage;
    TBitmap32 mDenseImage;
};

}  // namespace vidomir
