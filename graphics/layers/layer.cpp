#include "graphics/layers/layer.h"

#include <QScopedValueRollback>

#include "graphics/model/bitmap_settings.h"
#include "graphics/paint/effects.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

// Fainter pixels, such as the fringe of a shadow, let the mouse through.
constexpr int kFaintestHitAlpha = 33;

// The window's edges are inclusive, and may lie outside the bitmap.
bool HasVisiblePixel(const TBitmap32& bitmap, int left, int top, int right, int bottom) {
    if (bitmap.Empty())
        return false;
    const auto column = [&](int x) { return std::clamp(x, 0, bitmap.Width() - 1); };
    const auto row = [&](int y) { return std::clamp(y, 0, bitmap.Height() - 1); };
    if (column(right) <= column(left) || row(bottom) <= row(top))
        return false;
    for (int y = row(top); y <= row(bottom); ++y) {
        if (std::any_of(bitmap.ScanLine(y) + column(left), bitmap.ScanLine(y) + column(right) + 1,
                        [](TColor32 pixel) { return qAlpha(pixel) >= kFaintestHitAlpha; })) {
            return true;
        }
    }
    return false;
}

// Puts the content at `place` in a transparent bitmap of `size`, which leaves the room around it to the effects.
void Surround(TBitmap32& bitmap, QSize size, QPoint place) {
    if (bitmap.Size() == size && place.isNull())
        return;
    TBitmap32 content(bitmap.Image());
    content.SetDrawMode(TDrawMode::dmOpaque);
    TBitmap32 whole = BitmapLike(bitmap, size);
    whole.Draw(place.x(), place.y(), content);
    bitmap = whole;
}

void ShrinkTo(TBitmap32& bitmap, QSize size) {
    if (bitmap.Size() == size || bitmap.Empty())
        return;
    TBitmap32 large(bitmap.Image());
    CopyResampler(large, bitmap);
    SetBoundedSize(bitmap, size);
    bitmap.Draw(bitmap.BoundsRect(), large);
}

}  // namespace

void TLvxLayer::Attach() {
    if (auto* page = OwnerAs<TLvxPage>())
        SetOwner(&page->Layers());
    Inherited::Attach();
}

void TLvxLayer::Construct() {
    Inherited::Construct();
    if (const auto* list = OwnerAs<TLvxObjectList>())
        mPage = list->OwnerAs<TLvxPage>();
    mView = mPage ? mPage->View() : nullptr;

    SetDrawModes(mBuffer, TDrawMode::dmBlend, TCombineMode::cmMerge);
    if (mView)
        CopyResampler(mBuffer, mView->Buffer());

    mFilters = Create<TLvxFilterCollection>(this);
    CreateItem<TLvxFilterMask>(*mFilters);
    mEffects = Create<TLvxEffectCollection>(this);
    CreateItem<TLvxEffectConture>(*mEffects);
    CreateItem<TLvxEffectFrame>(*mEffects);
    CreateItem<TLvxEffectGlow>(*mEffects);
    CreateItem<TLvxEffectShadow>(*mEffects);
    CreateItem<TLvxEffectReflect>(*mEffects);
}

void TLvxLayer::Detach() {
    Inherited::Detach();
    if (mView)
        mView->DeSelectLayer(this, true);
}

void TLvxLayer::ChangeVisible(const bool& value, const bool& oldValue) {
    Inherited::ChangeVisible(value, oldValue);
    if (mView && !value)
        mView->DeSelectLayer(this, true);
}

void TLvxLayer::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    Inherited::AssignProp(from, target);
    if (const auto* layer = from.As<TLvxLayer>()) {
        mFilters->Assign(layer->Filters(), target);
        mEffects->Assign(layer->Effects(), target);
    }
}

void TLvxLayer::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    mFilters->Clear(true);
    mEffects->Clear(true);
    mFilters->LoadNoteChild(note, pack);
    mEffects->LoadNoteChild(note, pack);
}

// The collections stand before the parts, which the inherited step writes.
void TLvxLayer::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    if (mFilters->Count() > 0)
        mFilters->SaveNoteChild(note, pack);
    if (mEffects->Count() > 0)
        mEffects->SaveNoteChild(note, pack);
    Inherited::SaveNoteProp(note, pack);
}

void TLvxLayer::DefaultLocation(float width, float height) {
    if (mPage)
        SetPosition(TFloatRect::Around(mPage->LocationSize() / 2, mPage->LocationSize() * TFloatPoint{width, height}));
}

TFloatPoint TLvxLayer::PageBorderShift(TFloatPoint scale) const {
    return mPage ? mPage->EnabledBorder().TopLeft() * scale : TFloatPoint{};
}

TLvxViewport TLvxLayer::GetViewport() const {
    const auto [shift, scale] = Inherited::GetViewport();
    return {shift + PageBorderShift(scale), scale};
}

void TLvxLayer::SetViewport(const TLvxViewport& viewport) {
    Inherited::SetViewport({viewport.Shift - PageBorderShift(viewport.Scale), viewport.Scale});
}

bool TLvxLayer::ReservePixels() {
    return mRenderedPixels.Resize(PixelCount(MakeSize(PositionSize())) + PixelCount(MakeSize(BoundPosition().Size())));
}

void TLvxLayer::MakeRoomForEffects() {
    SetBorder(mEffects->CalcBorder());
}

void TLvxLayer::RenderContent(TBitmap32& bitmap) {
    TFloatRect position = Position();
    TFloatRect bounds = Location();
    TFloatRect client = Client();
    LocalPosition(position, bounds, client);
    const QSize size = MakeSize(position.Size());
    SetBoundedSize(bitmap, ReservePixels() ? MakeSize(bounds.Size()) : QSize(0, 0));
    if (bitmap.Empty() || size.isEmpty()) {
        bitmap.SetSize(0, 0);
        return;
    }

    // The content is drawn at the location's size, and keeps it; the effects draw in the border around it.
    const TFloatPoint place = bounds.TopLeft();
    DrawContent(bitmap, bounds - place, client - place);
    mFilters->Apply(bitmap, client - place, TLvxFilterType::ft_Pre);
    Surround(bitmap, size, QPoint(RoundPixel(place.X), RoundPixel(place.Y)));
    mEffects->Apply(bitmap, client);
    // An effect in percent mode may have enlarged the bitmap.
    ShrinkTo(bitmap, size);
    mFilters->Apply(bitmap, position, TLvxFilterType::ft_Post);
}

void TLvxLayer::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    CopyResampler(mBuffer, buffer);
    if (flag & pf_Print) {
        const QScopedValueRollback screenRendering(mBuffer);
        SetUpdateLevel(kUpdateContent);
        Update();
        PaintBuffer(buffer);
    } else if (flag & pf_Bitmap) {
        PaintBuffer(buffer);
    }
    if ((flag & pf_Corner) && DragsWithOthers()) {
        PaintFrame(buffer);
        for (const int corner : {kTopLeft, kTopRight, kBottomRight, kBottomLeft})
            PaintHandle(buffer, GetCornerPosition(corner), HandleAt(corner));
    }
}

const TBitmap32& TLvxLayer::StretchedBuffer(QSize size) {
    if (mShown.Size() != size || mShownFrom != mBuffer.Image().cacheKey()) {
        TBitmap32 source(mBuffer.Image());
        CopyResampler(source, mBuffer);
        mShown = BitmapLike(mBuffer, size);
        mShown.Draw(mShown.BoundsRect(), source);
        mShownFrom = mBuffer.Image().cacheKey();
    }
    return mShown;
}

void TLvxLayer::PaintBuffer(TBitmap32& buffer) {
    // Rounding the edges one by one would make the size waver as the layer moves, and blur a print.
    const TFloatRect screen = ViewToScreen(BoundPosition());
    const QRect target(MakeRect(screen).topLeft(), MakeSize(screen.Size()));

    const qint64 pixels = PixelCount(target.size());
    const bool keep = target.size() != mBuffer.Size() && pixels <= PixelCount(buffer.Size());
    if (!mShownPixels.Resize(keep ? pixels : 0) || !keep)
        mShown = {};
    TBitmap32 faded = mShownPixels.Held() ? StretchedBuffer(target.size()) : mBuffer;
    faded.SetMasterAlpha(OpacityOf(Transparent()));
    buffer.Draw(target, faded);
}

void TLvxLayer::PaintFrame(TBitmap32& buffer) const {
    struct TEdge {
        int From;
        int Middle;
        int To;
    };
    for (const auto [from, middle, to] : {TEdge{kTopLeft, kTopCenter, kTopRight},
                                          {kTopRight, kMiddleRight, kBottomRight},
                                          {kBottomRight, kBottomCenter, kBottomLeft},
                                          {kBottomLeft, kMiddleLeft, kTopLeft}}) {
        PaintLine(buffer, GetCornerPosition(from), GetCornerPosition(to), HandleAt(middle));
    }
}

void TLvxLayer::PaintLine(TBitmap32& buffer, TFloatPoint from, TFloatPoint to, int handle) const {
    DrawLine(buffer, ViewToScreen(from), ViewToScreen(to), mView->GetCorner(handle).StrokeColor);
}

void TLvxLayer::PaintHandle(TBitmap32& buffer, TFloatPoint point, int handle) const {
    mView->GetCorner(handle).Paint(buffer, ViewToScreen(point), Angle());
}

bool TLvxLayer::BufferHitTest(TFloatPoint point) const {
    const QPoint pixel = MakeRect(TFloatRect::At(point - BoundPosition().TopLeft(), {})).topLeft();
    const int reach = HitAlphaSize();
    return HasVisiblePixel(mBuffer, pixel.x() - reach, pixel.y() - reach, pixel.x() + reach, pixel.y() + reach);
}

bool TLvxLayer::BufferHitTest(const TFloatRect& rect) const {
    const QRect window = MakeRect(rect - BoundPosition().TopLeft());
    return HasVisiblePixel(mBuffer, window.left(), window.top(), window.right() + 1, window.bottom() + 1);
}

TCursor TLvxLayer::HandleCursor(int handle) const {
    return mView->GetCorner(handle).Cursor;
}

TCursor TLvxLayer::BodyCursor() const {
    return HandleCursor(mDragMode == TLvxLayerDragMode::ldm_None ? kIdleBodyHandle : kMoveHandle);
}

TCursor TLvxLayer::HitTest(TFloatPoint point, TLvxHitTestFlag /*flag*/) {
    return mView && Position().Contains(ScreenToView(point)) ? HandleCursor(kIdleBodyHandle) : crNone;
}

void TLvxLayer::MouseClick(Qt::MouseButton /*button*/, Qt::KeyboardModifiers shift, TFloatPoint point) {
    if (mView && HitTest(point, htf_Bitmap | htf_Corner) != crNone)
        mView->SelectLayer(this, shift.testFlag(Qt::ShiftModifier));
}

void TLvxLayer::BeginDrag(TFloatPoint mouse, int handle) {
    mDrag = true;
    mDragMouse = mouse;
    mDragCorner = handle;
    mTempPosition = Position();
    SetForce(true);
}

TFloatPoint TLvxLayer::AdvanceDrag(TFloatPoint mouse) {
    return mouse - std::exchange(mDragMouse, mouse);
}

void TLvxLayer::EndDrag(int level) {
    const TLvxBatch batch(*this, level);
    mDrag = false;
    SetForce(false);
}

void TLvxLayer::ForEachSelected(const std::function<void(TLvxLayer&)>& action) {
    const TLvxBatch batch(*mView, kUpdateNotify);
    for (TLvxLayer* layer : mView->ActiveLayers().ItemsOf<TLvxLayer>())
        action(*layer);
}

void TLvxLayer::MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, TFloatPoint point) {
    if (DragsWithOthers())
        ForEachSelected([mouse = ScreenToView(point)](TLvxLayer& layer) { layer.BeginDrag(mouse, kMoveHandle); });
}

void TLvxLayer::MouseMove(Qt::KeyboardModifiers /*shift*/, TFloatPoint point) {
    const TFloatPoint mouse = ScreenToView(point);
    if (!mDrag || !DragsWithOthers() || mouse == mDragMouse)
        return;
    ForEachSelected([mouse](TLvxLayer& layer) {
        if (layer.mDragCorner == kMoveHandle) {
            layer.mTempPosition = layer.mTempPosition + layer.AdvanceDrag(mouse);
            layer.SetPosition(layer.mTempPosition);
        }
    });
}

void TLvxLayer::MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, TFloatPoint /*point*/) {
    if (mDrag && DragsWithOthers())
        ForEachSelected([](TLvxLayer& layer) { layer.EndDrag(kUpdateNotify); });
}

}  // namespace vidomir
