#include "graphics/view/view.h"

#include "graphics/layers/layer_text.h"
#include "graphics/view/page.h"
#include "platform/raster/drawing.h"

namespace vidomir {

// Units and resolution stay unbound: everything under a view is in pixels at 96 dots an inch, as is the default.
void TLvxView::Attach() {
    OnSetDesign = [this](const TLvxGraphic&, float scale) { SetDesignScale(scale); };
    OnGetDesign = [this](const TLvxGraphic&, float& scale) { scale = *mDesignScale; };
    OnSetViewport = [this](const TLvxGraphic&, const TLvxViewport& viewport) {
        const TLvxBatch batch(*this, kUpdateGeometry);
        SetViewShift(viewport.Shift);
        SetViewScale(viewport.Scale);
    };
    OnGetViewport = [this](const TLvxGraphic&, TLvxViewport& viewport) { viewport = {*mViewShift, *mViewScale}; };
    OnGetPixelRatio = [this](const TLvxGraphic&, float& ratio) { ratio = mPixelRatio; };
    Inherited::Attach();
}

void TLvxView::Construct() {
    Inherited::Construct();
    mBuffer.SetResampler(TResampler::TLinearResampler);
    mHistory->OnAction = [this](TLvxHistoryAction action) {
        SyncSelection();
        if (OnHistoryAction)
            OnHistoryAction(action);
    };
    for (TLvxPtr<TLvxViewCorner>& corner : mCorner)
        corner = Create<TLvxViewCorner>(this);
    mPages = Create<TLvxPageCollection>(this);
    mActivePages = Create<TLvxObjectList2>(this);
    mActiveLayers = Create<TLvxObjectList2>(this);
    mFormat = &CreatePart<TLvxFormatPrint>();
}

void TLvxView::Destruct() {
    mHistory->SetEnable(false);
    if (mPages)
        mPages->Clear(true);
    Inherited::Destruct();
}

void TLvxView::Empty() {
    const TLvxBatch batch(*this, kUpdateNotify);
    const TLvxHistoryPause pause(History());
    mPages->Clear(true);
    mHistory->Clear();
    CreateItem<TLvxPage>(*this).SetVisible(true);
}

void TLvxView::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    const TLvxHistoryPause pause(History());
    mPages->Clear(true);
    mHistory->Clear();
    Inherited::LoadNoteProp(note, pack);
    try {
        mPages->LoadNoteChild(note, pack);
    } catch (...) {
        // Half a document is of no use.
        mPages->Clear(true);
        throw;
    }
    // The texts that a document holds may be older than its database.
    ShowDatabase();
    SyncSelection();
}

void TLvxView::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    if (mPages->ValidCount() > 0)
        mPages->SaveNoteChild(note, pack);
    Inherited::SaveNoteProp(note, pack);
}

void TLvxView::FormatSizeChanged(TFloatPoint size) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    for (TLvxPage* page : mPages->ItemsOf<TLvxPage>())
        page->SetLocationSize(page->OrigToDesign(size));
}

QString TLvxView::DatabaseValue(const QString& name) const {
    for (const QString& line : Database().remove('\r').split('\n')) {
        if (line.startsWith(name + '=', Qt::CaseInsensitive))
            return line.mid(name.size() + 1);
    }
    return {};
}

void TLvxView::ChangeDatabase(const QString& value, const QString& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    mDatabase.Change(value, oldValue);
    ShowDatabase();
}

void TLvxView::ShowDatabase() const {
    for (const TLvxPage* page : mPages->ItemsOf<TLvxPage>()) {
        for (const TLvxLayerText* layer : page->Layers().ItemsOf<TLvxLayerText>()) {
            if (!layer->DatabaseTag().isEmpty())
                layer->Text().SetText(DatabaseValue(layer->DatabaseTag()));
        }
    }
}

void TLvxView::Resize(int width, int height, float pixelRatio) {
    const TLvxBatch batch(*this, kUpdateGeometry);
    mBuffer.SetSize(width, height);
    mPixelRatio = pixelRatio;
}

void TLvxView::FitViewport() {
    TFloatRect all;
    for (const TLvxPage* page : mActivePages->ItemsOf<TLvxPage>())
        all = all.United(page->Position());
    if (mBuffer.Empty() || !all.HasArea() || ViewMode() == TLvxViewMode::vm_Custom)
        return;
    const TFloatPoint room = FloatPoint(mBuffer.Size());
    const bool stretch = ViewMode() == TLvxViewMode::vm_Stretch;
    SetViewShift(stretch ? TFloatPoint{} : (room - FitSize(room, all.Size(), TFitMode::Contain)) / 2);
    SetViewScale(ScaleFactor(room, all.Size(), stretch ? TScaleMode::PerAxis : TScaleMode::Smaller));
}

void TLvxView::Update() {
    FitViewport();
    // The handles of the layers on show depend on the viewport, and every bitmap on the design scale.
    const bool rescaled = std::exchange(mRenderedDesign, DesignScale()) != DesignScale();
    const int level = rescaled ? kUpdateContent : kUpdateNotify;
    for (TLvxPage* page : rescaled ? mPages->ItemsOf<TLvxPage>() : mActivePages->ItemsOf<TLvxPage>()) {
        const TLvxBatch batch(*page, level);
        page->BeginUpdateLayers();
        page->EndUpdateLayers(level);
    }
    Inherited::Update();
}

void TLvxView::Changed() {
    mBufferStale = true;
    if (Canvas)
        Flush();
    else
        RenderBuffer();
    Inherited::Changed();
}

void TLvxView::Flush() const {
    if (Canvas)
        Canvas();
}

void TLvxView::RenderBuffer() {
    if (std::exchange(mBufferStale, false) && !mBuffer.Empty())
        Paint(mBuffer, pf_Bitmap);
}

TBitmap32 TLvxView::Screen() {
    RenderBuffer();
    TBitmap32 screen = mBuffer;
    Paint(screen, pf_Corner);
    return screen;
}

void TLvxView::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    if (flag & pf_Bitmap)
        buffer.Clear(Color());
    if (flag & pf_Corner)
        buffer.ResetClipRect();
    mPages->Paint(buffer, flag);
}

TCursor TLvxView::HitTest(TFloatPoint point, TLvxHitTestFlag /*flag*/) {
    return mPages->HitTest(point);
}

void TLvxView::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    mPages->MouseDown(button, shift, point);
}

void TLvxView::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, TFloatPoint point) {
    mPages->MouseUp(button, shift, point);
}

void TLvxView::MouseMove(Qt::KeyboardModifiers shift, TFloatPoint point) {
    mPages->MouseMove(shift, point);
}

}  // namespace vidomir
