#include "graphics/view/page.h"

#include <QRegion>
#include <QScopeGuard>

#include "graphics/model/bitmap_settings.h"
#include "graphics/paint/effects.h"
#include "graphics/view/view.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

constexpr TColor32 kMarginShade = 0x807F7F7F;
constexpr TColor32 kOutlineColor = 0x7F000000;
constexpr int kClientFrameAlpha = 0x7F;

}  // namespace

void TLvxPage::Attach() {
    OnSetPrintMode = [this](const TLvxGraphic&, bool value) { mPrintMode = value; };
    OnGetPrintMode = [this](const TLvxGraphic&, bool& value) { value = mPrintMode; };
    if (auto* view = OwnerAs<TLvxView>())
        SetOwner(&view->Pages());
    Inherited::Attach();
}

void TLvxPage::Construct() {
    Inherited::Construct();
    mView = Owner() ? Owner()->OwnerAs<TLvxView>() : nullptr;
    *mVisible = false;
    mFormat = Create<TLvxFormatPage>(this);
    mFill = &CreatePart<TLvxFill>();
    mFill->SetBackColor(kWhite32);
    mFilters = Create<TLvxFilterCollection>(this);
    mEffects = Create<TLvxEffectCollection>(this);
    mLayers = Create<TLvxLayerCollection>(this);
    mGridRect = Create<TLvxGridRect>(this);
    mGridAngle = Create<TLvxGridAngle>(this);
    CreateItem<TLvxEffectConture>(*mEffects);
    CreateItem<TLvxEffectBleed>(*mEffects);
}

void TLvxPage::AfterConstruct() {
    SetLocationSize(OrigToDesign(mView ? mView->Format().Size() : kStandardPageSize));
    SetBorder(OrigToDesign(TFloatRect::Uniform(1)));
    Inherited::AfterConstruct();
}

// Once it is deselected the view no longer paints it, so its parts can go.
void TLvxPage::BeforeDestruct() {
    Inherited::BeforeDestruct();
    const TLvxHistoryPause pause(History());
    SetVisible(false);
}

void TLvxPage::Destruct() {
    if (mLayers)
        mLayers->Clear(true);
    Inherited::Destruct();
}

void TLvxPage::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    Inherited::AssignProp(from, target);
    const auto* page = from.As<TLvxPage>();
    if (!page)
        return;
    for (size_t i = 0; i < Collections().size(); ++i)
        Collections()[i]->Assign(*page->Collections()[i], target);
    mGridRect->Assign(page->GridRect(), target);
    mGridAngle->Assign(page->GridAngle(), target);
}

void TLvxPage::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    for (TLvxGraphicList* collection : Collections()) {
        collection->Clear(true);
        collection->LoadNoteChild(note, pack);
    }
}

void TLvxPage::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    for (const TLvxGraphicList* collection : Collections()) {
        if (collection->ValidCount() > 0)
            collection->SaveNoteChild(note, pack);
    }
}

void TLvxPage::ChangeVisible(const bool& value, const bool& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    Inherited::ChangeVisible(value, oldValue);
    if (!mView || value == mView->IsSelected(*this))
        return;
    if (value)
        mView->SelectPage(this, false);
    else
        mView->DeSelectPage(this, true);
}

void TLvxPage::ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    Inherited::ChangeLocation(value, oldValue);
    ScaleLayers(oldValue.Size());
}

void TLvxPage::HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) {
    if (!RestoresValues(action))
        return Inherited::HistoryAction(action, note);
    const TFloatPoint oldSize = mLocation->Size();
    Inherited::HistoryAction(action, note);
    ScaleLayers(oldSize);
}

void TLvxPage::ScaleLayers(TFloatPoint oldSize) {
    const TLvxHistoryPause pause(History());
    const TFloatPoint factor = ScaleFactor(mLocation->Size(), oldSize, TScaleMode::PerAxis);
    for (TLvxGraphic1* layer : mLayers->ItemsOf<TLvxGraphic1>())
        layer->SetLocation(ScaleRect(layer->Location(), factor.X, factor.Y));
}

void TLvxPage::BeginUpdateLayers() {
    for (TLvxObject2* layer : mLayers->ItemsOf<TLvxObject2>())
        layer->BeginUpdate();
}

void TLvxPage::EndUpdateLayers(int level) {
    for (TLvxObject2* layer : mLayers->ItemsOf<TLvxObject2>())
        layer->EndUpdate(level);
}

void TLvxPage::Update() {
    SetMargin(mEffects->CalcBorder());
    if (UpdateLevel() >= kUpdateGeometry)
        mBitmap = mShownBitmap = {};
    Inherited::Update();
}

TCursor TLvxPage::HitTest(TFloatPoint point, TLvxHitTestFlag /*flag*/) {
    if (!Enable())
        return crNone;
    const TCursor cursor = mLayers->HitTest(point);
    return cursor == crNone ? crDefault : cursor;
}

void TLvxPage::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    mLayers->MouseDown(button, shift, point);
    if (mView && !mLayers->Active())
        mView->UnSelectLayer(true);
}

void TLvxPage::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    mLayers->MouseUp(button, shift, point);
}

void TLvxPage::MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) {
    mLayers->MouseMove(shift, point);
}

TBitmap32 TLvxPage::RenderBackground(TResampler resampler) const {
    TFloatRect position = Position();
    TFloatRect client = Client();
    LocalPosition(position, client);
    TBitmap32 bitmap;
    bitmap.SetResampler(resampler);
    SetDrawModes(bitmap, TDrawMode::dmBlend, TCombineMode::cmMerge);
    SetBoundedSize(bitmap, MakeSize(position.Size()));
    if (bitmap.Empty())
        return bitmap;
    mFill->Draw(bitmap);
    mFilters->Apply(bitmap, client, TLvxFilterType::ft_Pre);
    mEffects->Apply(bitmap, client);
    mFilters->Apply(bitmap, position, TLvxFilterType::ft_Post);
    return bitmap;
}

const TBitmap32& TLvxPage::Bitmap() {
    if (mBitmap.Empty())
        mBitmap = RenderBackground(mView ? mView->Buffer().Resampler() : TResampler::TLinearResampler);
    return mBitmap;
}

void TLvxPage::PaintBackground(TBitmap32& buffer, const QRect& target) {
    // A page that is magnified beyond the buffer is not worth keeping.
    if (PixelCount(target.size()) > PixelCount(buffer.Size()))
        return buffer.Draw(target, Bitmap());
    if (mShownBitmap.Size() != target.size()) {
        TBitmap32 source = Bitmap();
        source.SetDrawMode(TDrawMode::dmOpaque);
        mShownBitmap = BitmapLike(Bitmap(), target.size());
        mShownBitmap.Draw(mShownBitmap.BoundsRect(), source);
    }
    buffer.Draw(target.x(), target.y(), mShownBitmap);
}

void TLvxPage::PaintGuides(TBitmap32& buffer, const QRect& position) const {
    const QRect client = MakeRect(ViewToScreen(Client() - Position().TopLeft()));
    if (BorderEnable() && client != position) {
        for (const QRect& band : QRegion(position) - client)
            FillRect(buffer, band, kMarginShade);
        StippleFrame(buffer, client, GuideStipple(kClientFrameAlpha));
    }
    FrameRect(buffer, position, kOutlineColor);
}

void TLvxPage::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    const auto restoreClip = qScopeGuard([&, clip = buffer.ClipRect()] { buffer.SetClipRect(clip); });
    const QRect position = MakeRect(ViewToScreen(TFloatRect::At({}, PositionSize())));
    if (flag & pf_Print) {
        buffer.Draw(position, RenderBackground(buffer.Resampler()));
    } else if (flag & pf_Bitmap) {
        PaintBackground(buffer, position);
        buffer.SetClipRect(buffer.ClipRect() & position);
    }
    mLayers->Paint(buffer, flag);
    if (flag & pf_Corner)
        PaintGuides(buffer, position);
    mGridRect->Paint(buffer, flag);
    mGridAngle->Paint(buffer, flag);
}

void TLvxPage::Print(TBitmap32& buffer) {
    const TLvxBatch batch(*this, kUpdateNotify);
    BeginUpdateLayers();
    const auto restore = qScopeGuard([this, borderEnable = BorderEnable()] {
        *mBorderEnable = borderEnable;
        EndUpdateLayers(kUpdateNotify);
    });
    *mBorderEnable = true;
    Inherited::Print(buffer);
}

}  // namespace vidomir
