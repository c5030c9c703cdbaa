#include "graphics/paint/graphic_geometry.h"

#include <QScopedValueRollback>

#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

constexpr float kRotationStemPixels = 35;

TLvxGraphicCorner CornersOf(TFloatPoint size, float stem, const QTransform& transform) {
    TLvxGraphicCorner corners;
    for (int i = kTopLeft; i <= kBottomRight; ++i)
        corners[i] = FloatPoint(transform.map(QPointF(size.X * (i % 3) / 2.0, size.Y * (i / 3) / 2.0)));
    corners[kRotationPoint] = FloatPoint(transform.map(QPointF(size.X / 2.0, -stem)));
    return corners;
}

TFloatRect BoundsOf(const TLvxGraphicCorner& corners) {
    TFloatRect bounds = TFloatRect::At(corners[kTopLeft], {});
    for (const int corner : {kTopRight, kBottomLeft, kBottomRight})
        bounds = bounds.United(TFloatRect::At(corners[corner], {}));
    return bounds;
}

}  // namespace

TFloatPoint Proportions(const TFloatRect& rect) {
    const auto [width, height] = rect.Size();
    return {height > 0 ? width / height : 1, width > 0 ? height / width : 1};
}

void TLvxGraphic1::ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) {
    const bool onlyMoved = MakeRect(value).size() == MakeRect(oldValue).size();
    mLocation.Change(value, oldValue, onlyMoved ? kUpdateNotify : kUpdateContent);
}

void TLvxGraphic3::Construct() {
    Inherited::Construct();
    AlignCorner();
}

// The corners also depend on the viewport and on fields that copying and the history write directly.
void TLvxGraphic3::Update() {
    CalcCorners();
    Inherited::Update();
}

void TLvxGraphic3::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    CalcCorners();
}

void TLvxGraphic3::SetCornerAlign(int index) {
    mCornerAlign = index;
    if (index != kNoCorner)
        mCornerAligned = GetCornerPosition(index);
}

TFloatRect TLvxGraphic3::BoundLocation() const {
    return BoundsOf(mCornerLocation);
}

TFloatRect TLvxGraphic3::BoundPosition() const {
    return BoundsOf(mCornerPosition);
}

void TLvxGraphic3::CalcCorners() {
    const TFloatRect position = Position();
    const QTransform transform =
        RotationAbout(position.Size() / 2, Angle()) * QTransform::fromTranslate(position.Left, position.Top);
    const TFloatPoint scale = GetViewport().Scale;
    const float stem = kRotationStemPixels * PixelRatio() / std::min(scale.X, scale.Y);
    mCornerPosition = CornersOf(position.Size(), stem, transform);
    mCornerLocation = CornersOf(LocationSize(), stem, transform);
}

void TLvxGraphic3::AlignCorner() {
    CalcCorners();
    if (mCornerAlign == kNoCorner)
        return;
    const TFloatPoint drift = mCornerAligned - GetCornerPosition(mCornerAlign);
    const QScopedValueRollback<int> released(mCornerAlign, kNoCorner);
    SetLocation(Location() + drift);
}

void TLvxGraphic3::ChangeAligned(const std::function<void()>& change) {
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryChange step(*this);
    change();
    AlignCorner();
}

void TLvxGraphic3::ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) {
    ChangeAligned([&] { Inherited::ChangeLocation(value, oldValue); });
}

void TLvxGraphic3::ChangeBorder(const TFloatRect& value, const TFloatRect& oldValue) {
    ChangeAligned([&] { Inherited::ChangeBorder(value, oldValue); });
}

void TLvxGraphic3::ChangeBorderEnable(const bool& value, const bool& oldValue) {
    ChangeAligned([&] { Inherited::ChangeBorderEnable(value, oldValue); });
}

void TLvxGraphic3::ChangeMargin(const TFloatRect& value, const TFloatRect& oldValue) {
    ChangeAligned([&] { Inherited::ChangeMargin(value, oldValue); });
}

void TLvxGraphic3::ChangeMarginEnable(const bool& value, const bool& oldValue) {
    ChangeAligned([&] { Inherited::ChangeMarginEnable(value, oldValue); });
}

void TLvxGraphic3::ChangeAngle(const float& value, const float& oldValue) {
    ChangeAligned([&] { mAngle.Change(value, oldValue); });
}

}  // namespace vidomir
