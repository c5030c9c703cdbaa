#include "graphics/layers/layer_bitmap.h"

#include <QScopedValueRollback>

#include "graphics/model/bitmap_settings.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

constexpr float kMinContentWidth = 10;

// The sizing handles, counter-clockwise from the top.
constexpr std::array kRing{kTopCenter,    kTopLeft,     kMiddleLeft,  kBottomLeft,
                           kBottomCenter, kBottomRight, kMiddleRight, kTopRight};

// Which side of the centre a corner point lies on, per axis: -1, 0 or 1.
TFloatPoint SideOf(int corner) {
    return FloatPoint(QPoint(corner % 3 - 1, corner / 3 - 1));
}

// The rectangle after the corner point has been pulled by `pull`. `props` is given to keep the proportions.
TFloatRect Resized(const TFloatRect& rect, int corner, TFloatPoint pull, std::optional<TFloatPoint> props) {
    const TFloatPoint side = SideOf(corner);
    TFloatPoint growth = pull * side;
    if (props) {
        const bool wide = std::abs(rect.Width()) >= std::abs(rect.Height());
        if (side.X != 0 && (side.Y == 0 || wide))
            growth.Y = growth.X * props->Y;
        else
            growth.X = growth.Y * props->X;
    }
    // An axis that the point does not lie off grows to both sides alike.
    const TFloatPoint before = growth * (TFloatPoint{1, 1} - side) / 2;
    const TFloatPoint after = growth - before;
    return rect.Grown({before.X, before.Y, after.X, after.Y});
}

TFloatPoint AtLeast(TFloatPoint size, TFloatPoint minimum, bool keepProportions) {
    if (keepProportions && (size.X < minimum.X || size.Y < minimum.Y))
        return minimum;
    return {std::max(size.X, minimum.X), std::max(size.Y, minimum.Y)};
}

}  // namespace

void TLvxLayerBitmap::Construct() {
    Inherited::Construct();
    mBitmap = BitmapLike(mBuffer, {0, 0});
}

void TLvxLayerBitmap::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    *mHitAlpha = note.GetProperty("HitAlpha", HitAlphaRules().Default);
    *mHitAlphaSize = mHitAlphaSize.Admit(note.GetProperty("HitAlphaSize", HitAlphaSizeRules().Default));
}

void TLvxLayerBitmap::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    note.SetProperty("HitAlpha", HitAlpha(), HitAlphaRules().Default);
    note.SetProperty("HitAlphaSize", HitAlphaSize(), HitAlphaSizeRules().Default);
}

void TLvxLayerBitmap::Update() {
    MakeRoomForEffects();
    Inherited::Update();
    if (UpdateLevel() < kUpdateNotify)
        return;
    if (ContentIsStale())
        RenderContent(mBitmap);
    Project();
}

void TLvxLayerBitmap::DrawContent(TBitmap32& bitmap, const TFloatRect& /*bounds*/, const TFloatRect& /*client*/) {
    bitmap.Clear(0xFFFF0000);
}

void TLvxLayerBitmap::Project() {
    const TFloatRect bounds = BoundPosition();
    const QSize size = ReservePixels() && !mBitmap.Empty() ? MakeSize(bounds.Size()) : QSize(0, 0);
    const TProjection projection{mBitmap.Image().cacheKey(), size, MakeSize(PositionSize()), Angle()};
    if (std::exchange(mProjection, projection) == projection)
        return;

    if (Angle() == 0 && size == mBitmap.Size()) {
        mBuffer.SetImage(mBitmap.Image());
        return;
    }
    SetBoundedSize(mBuffer, size);
    if (Angle() == 0 && PositionWidth() > 0 && PositionHeight() > 0) {
        mBuffer.Draw(mBuffer.BoundsRect(), mBitmap);
        return;
    }
    QPolygonF quad;
    for (const int corner : {kTopLeft, kTopRight, kBottomRight, kBottomLeft})
        quad.append(ToQPointF(GetCornerPosition(corner) - bounds.TopLeft()));
    DrawTransformed(mBuffer, mBitmap, RectOntoQuad(FloatRect(mBitmap.BoundsRect()), quad));
}

void TLvxLayerBitmap::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    {
        // Printing renders anew, and must leave the screen's rendering as it was.
        const QScopedValueRollback content(mBitmap);
        const QScopedValueRollback projection(mProjection);
        Inherited::Paint(buffer, flag);
    }
    if (!(flag & pf_Corner) || !ShowsHandles())
        return;
    PaintLine(buffer, GetCornerPosition(kTopCenter), GetCornerPosition(kRotationPoint), HandleAt(kTopCenter));
    PaintFrame(buffer);
    for (int corner = kTopLeft; corner < kCornerCount; ++corner)
        PaintHandle(buffer, GetCornerPosition(corner), HandleAt(corner));
}

bool TLvxLayerBitmap::BodyContains(TFloatPoint mouse) const {
    if (HitAlpha())
        return BufferHitTest(mouse);
    const TFloatPoint center = GetCornerPosition(kCenter);
    return TFloatRect::Around({}, PositionSize()).Contains(RotatePoint(mouse - center, Angle()));
}

std::optional<int> TLvxLayerBitmap::HandleUnder(TFloatPoint point) const {
    for (int corner = kTopLeft; corner < kCornerCount; ++corner) {
        if (View()->GetCorner(HandleAt(corner)).HitTest(point, ViewToScreen(GetCornerPosition(corner))) != crNone)
            return HandleAt(corner);
    }
    return std::nullopt;
}

// A sizing handle shows the cursor of the direction that it has on the screen.
TCursor TLvxLayerBitmap::TurnedCursor(TCursor cursor) const {
    if (cursor == HandleCursor(kMoveHandle) || cursor == HandleCursor(kRotationHandle))
        return cursor;
    const auto place = std::ranges::find(kRing, cursor, [this](int corner) { return HandleCursor(HandleAt(corner)); });
    return HandleCursor(HandleAt(kRing[(place - kRing.begin() + Round(Angle() / 45)) % kRing.size()]));
}

TCursor TLvxLayerBitmap::HitTest(TFloatPoint point, TLvxHitTestFlag flag) {
    if ((flag & htf_Corner) && ShowsHandles()) {
        if (const std::optional<int> handle = HandleUnder(point))
            return TurnedCursor(HandleCursor(*handle));
    }
    return (flag & htf_Bitmap) && View() && BodyContains(ScreenToView(point)) ? BodyCursor() : crNone;
}

void TLvxLayerBitmap::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseDown(button, shift, point);
    if (!ShowsHandles())
        return;
    BeginDrag(ScreenToView(point), HandleUnder(point).value_or(kMoveHandle));
    mTempAngle = Angle();
    mProps = PositionProp();
}

void TLvxLayerBitmap::MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseMove(shift, point);
    if (!Drag() || !ShowsHandles())
        return;
    if (shift.testFlag(Qt::ControlModifier) != mPropSwap) {
        mPropSwap = !mPropSwap;
        SetProp(!Prop());
    }

    const TFloatPoint from = DragMouse();
    const TFloatPoint movement = AdvanceDrag(ScreenToView(point));
    if (movement == TFloatPoint{})
        return;
    if (DragCorner() == kRotationHandle) {
        DragAngle(from, DragMouse());
    } else if (DragCorner() == kMoveHandle) {
        mTempPosition = mTempPosition + movement;
        ApplyTempPosition(kNoCorner);
    } else {
        DragEdges(movement);
    }
}

void TLvxLayerBitmap::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    Inherited::MouseUp(button, shift, point);
    if (Drag() && ShowsHandles())
        EndDrag(kUpdateContent);
}

void TLvxLayerBitmap::DragEdges(TFloatPoint movement) {
    const int corner = DragCorner() - HandleAt(kTopLeft);
    const TFloatRect pulled =
        Resized(mTempPosition, corner, RotatePoint(movement, Angle()), Prop() ? std::optional(mProps) : std::nullopt);
    const TFloatRect smallest{0, 0, kMinContentWidth, kMinContentWidth * mProps.Y};
    const TFloatPoint minimum = smallest.Grown(Margin()).Grown(Border()).Size();
    mTempPosition = TFloatRect::At(pulled.TopLeft(), AtLeast(pulled.Size(), minimum, Prop()));
    // The opposite point stays where it is on the screen.
    ApplyTempPosition(kBottomRight - corner);
}

void TLvxLayerBitmap::ApplyTempPosition(int anchor) {
    const TLvxBatch batch(*this, kUpdateNotify);
    SetCornerAlign(anchor);
    SetPosition(Page() && Angle() == 0 ? Page()->GridRect().Align(mTempPosition, DragCorner(), Prop()) : mTempPosition);
    SetCornerAlign(kNoCorner);
}

void TLvxLayerBitmap::DragAngle(TFloatPoint from, TFloatPoint to) {
    mTempAngle = NormalizeAngle(mTempAngle + AngleBetween(from, GetCornerPosition(kCenter), to));
    SetAngle(Page() ? Page()->GridAngle().Align(mTempAngle) : mTempAngle);
}

}  // namespace vidomir
