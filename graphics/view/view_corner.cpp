#include "graphics/view/view_corner.h"

#include "graphics/view/view.h"
#include "platform/raster/drawing.h"
#include "platform/raster/picture_file.h"
#include "platform/system/files.h"

namespace vidomir {

void TLvxViewCorner::Construct() {
    mImage = Create<TLvxImage>(this);
}

void TLvxViewCorner::SetImageFileName(const QString& fileName) {
    mImage->LoadImageEn(fileName, true);
    const QString extension = ExtensionOf(fileName);
    mDenseImage.SetImage(ReadPicture(fileName.chopped(extension.size()) + "@2x" + extension));
}

float TLvxViewCorner::PixelRatio() const {
    const auto* view = OwnerAs<TLvxView>();
    return view ? view->PixelRatio() : 1;
}

TCursor TLvxViewCorner::HitTest(TFloatPoint mouse, TFloatPoint point) const {
    const TFloatPoint reach = (Style == TLvxViewCornerStyle::vcs_Rect ? TFloatPoint{RectSize, RectSize}
                                                                      : FloatPoint(mImage->Bitmap().Size()) / 2) *
                              PixelRatio();
    return std::abs(mouse.X - point.X) <= reach.X && std::abs(mouse.Y - point.Y) <= reach.Y ? Cursor : crNone;
}

void TLvxViewCorner::Paint(TBitmap32& buffer, TFloatPoint point, float angle) const {
    const float ratio = PixelRatio();
    if (Style == TLvxViewCornerStyle::vcs_Rect) {
        const float half = RectSize * ratio;
        const QRect square = MakeRect({std::floor(point.X - half), std::floor(point.Y - half),
                                       std::ceil(point.X + half) + 1, std::ceil(point.Y + half) + 1});
        FillRect(buffer, square, FillColor);
        FrameRect(buffer, square, StrokeColor);
    } else if (!mImage->Bitmap().Empty()) {
        const TBitmap32& picture = ratio > 1 && !mDenseImage.Empty() ? mDenseImage : mImage->Bitmap();
        const double scale = double{ratio} * mImage->Bitmap().Width() / picture.Width();
        // On whole pixels an upright picture stays sharp.
        const QTransform placing = QTransform::fromTranslate(-picture.Width() / 2, -picture.Height() / 2) *
                                   QTransform::fromScale(scale, scale) * RotationAbout({}, angle) *
                                   QTransform::fromTranslate(RoundPixel(point.X), RoundPixel(point.Y));
        DrawTransformed(buffer, picture, placing);
    }
}

}  // namespace vidomir
