#include "graphics/paint/fill.h"

#include "graphics/paint/pixels.h"
#include "platform/raster/drawing.h"
#include "platform/raster/thick_lines.h"

namespace vidomir {
namespace {

// In the order of the styles' values.
constexpr std::array kFillJoins{Qt::BevelJoin, Qt::RoundJoin, Qt::MiterJoin};
constexpr std::array kFillCaps{Qt::FlatCap, Qt::SquareCap, Qt::RoundCap, Qt::FlatCap};
constexpr std::array kDashJoins{Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin};
constexpr std::array kDashCaps{Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};

auto Pick(const auto& table, auto style) {
    return table.at(static_cast<size_t>(style));
}

}  // namespace

void TLvxFill::Construct() {
    Inherited::Construct();
    mGradient = &CreatePart<TLvxGradient>();
    mTexture = &CreatePart<TLvxTexture>();
    mPicture = &CreatePart<TLvxPicture>();
}

void TLvxFill::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxFill::BeginCache(const TBitmap32* surface, const QRect& rect) {
    Inherited::BeginCache(surface, rect);
    if (CacheRef() == 1 && surface) {
        mCache = BitmapLike(*surface, rect.size());
        Draw(mCache);
    }
}

void TLvxFill::EndCache() {
    if (CacheRef() == 1)
        mCache = {};
    Inherited::EndCache();
}

void TLvxFill::PrepareSurface(TBitmap32& surface) const {
    if (!mCache.Empty())
        PrepareSurfaceWith(surface, mCache);
}

void TLvxFill::Draw(TBitmap32& buffer) {
    if (!Enable())
        return;
    const bool hasBackColor = qAlpha(mBackColor) > 0;
    buffer.Clear(hasBackColor && Mode() != TLvxFillMode::fm_Solid ? mBackColor : Solid());
    switch (Mode()) {
        case TLvxFillMode::fm_Solid: break;
        case TLvxFillMode::fm_Gradient: mGradient->Draw(buffer); break;
        case TLvxFillMode::fm_Texture: mTexture->Draw(buffer); break;
        case TLvxFillMode::fm_Picture: mPicture->Draw(buffer); break;
    }
    if (hasBackColor)
        BlendColorOverBitmap(buffer, mBackColor, OpacityOf(Transparent()));
    else
        buffer.SetMasterAlpha(OpacityOf(Transparent()));
}

void TLvxFill::Draw(TBitmap32& buffer, const TFloatRect& rect) {
    if (!Enable())
        return;
    const TLvxCacheScope cache(*this, buffer);
    buffer.Draw(MakeRect(rect), mCache);
}

void TLvxFill::DrawPolygon(TBitmap32& buffer, TPolygon32& polygon) {
    if (Enable())
        DrawShape(buffer, polygon.ToPath());
}

void TLvxFill::DrawShape(TBitmap32& buffer, const QPainterPath& shape) {
    const TLvxCacheScope cache(*this, buffer);
    FillPath(buffer, shape, mCache);
}

void TLvxFillPolygon::DrawPolygon(TBitmap32& buffer, TPolygon32& polygon) {
    if (Enable() && GrowEnable()) {
        const TPolygon32 lines{.Contours = polygon.Contours, .Closed = EndStyle() == TLvxFillEndStyle::fes_Closed};
        polygon.Contours =
            ThickLineEdges(lines, {GrowWidth(), Pick(kFillJoins, JoinStyle()), Pick(kFillCaps, EndStyle())});
        polygon.FillMode = TPolyFillMode::pfAlternate;
    }
    Inherited::DrawPolygon(buffer, polygon);
}

// Unlike every other width, this one is stored as a design value.
void TLvxFillPolygon::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    SetGrowWidth(note.GetProperty("GrowWidth", 1.0f));
}

void TLvxFillPolygon::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    note.SetProperty("GrowWidth", GrowWidth(), 1.0f);
}

void TLvxStrokePolygon::Construct() {
    Inherited::Construct();
    *mEnable = false;
}

void TLvxStrokePolygon::DrawPolygon(TBitmap32& buffer, TPolygon32& polygon) {
    if (!Enable())
        return;
    TLineStyle line{.Width = Width(), .Join = Pick(kDashJoins, DashStyle())};
    if (Style() == TLvxStrokeStyle::ss_Solid) {
        DrawShape(buffer, ThickLineArea(polygon, line));
    } else {
        line.Cap = Pick(kDashCaps, DashStyle());
        const auto [dash, gap] = DashLength() * Width();
        DrawShape(buffer, ThickLineArea(CutIntoDashes(polygon, dash, gap), line));
    }
}

}  // namespace vidomir
