#include "graphics/paint/graphic.h"

#include <QScopeGuard>

#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

template <typename T>
T Ask(const TLvxGraphic& sender, const TLvxGraphic::TEvent<T&>& event, T answer) {
    if (event)
        event(sender, answer);
    return answer;
}

void Tell(const TLvxGraphic& sender, const auto& event, const auto& value) {
    if (event)
        event(sender, value);
}

float Smaller(TFloatPoint pair) {
    return std::min(pair.X, pair.Y);
}

}  // namespace

void TLvxGraphic::Construct() {
    Inherited::Construct();
    const TLvxObject* owner = Owner();
    while (owner && !owner->As<TLvxGraphic>())
        owner = owner->Owner();
    if (!owner)
        return;

    const auto inherit = [this, source = owner->As<TLvxGraphic>()](auto... events) {
        ((this->*events = this->*events ? this->*events : source->*events), ...);
    };
    inherit(&TLvxGraphic::OnSetPrintMode, &TLvxGraphic::OnGetPrintMode, &TLvxGraphic::OnSetUnits,
            &TLvxGraphic::OnGetUnits, &TLvxGraphic::OnSetDpi, &TLvxGraphic::OnGetDpi, &TLvxGraphic::OnSetDesign,
            &TLvxGraphic::OnGetDesign, &TLvxGraphic::OnSetViewport, &TLvxGraphic::OnGetViewport,
            &TLvxGraphic::OnGetPixelRatio, &TLvxGraphic::OnUpdateArea);
}

bool TLvxGraphic::PrintMode() const {
    return Ask(*this, OnGetPrintMode, false);
}

void TLvxGraphic::SetPrintMode(bool value) {
    Tell(*this, OnSetPrintMode, value);
}

TLvxUnits TLvxGraphic::Units() const {
    return Ask(*this, OnGetUnits, TLvxUnits::u_Px);
}

void TLvxGraphic::SetUnits(TLvxUnits value) {
    Tell(*this, OnSetUnits, value);
}

float TLvxGraphic::Dpi() const {
    return Ask(*this, OnGetDpi, 96.0f);
}

void TLvxGraphic::SetDpi(float value) {
    Tell(*this, OnSetDpi, value);
}

float TLvxGraphic::PixelRatio() const {
    return Ask(*this, OnGetPixelRatio, 1.0f);
}

float TLvxGraphic::GetDesign() const {
    return PrintMode() ? 1 : Ask(*this, OnGetDesign, 1.0f);
}

void TLvxGraphic::SetDesign(float scale) {
    Tell(*this, OnSetDesign, scale);
}

TLvxViewport TLvxGraphic::GetViewport() const {
    return PrintMode() ? TLvxViewport{} : Ask(*this, OnGetViewport, TLvxViewport{});
}

void TLvxGraphic::SetViewport(const TLvxViewport& viewport) {
    Tell(*this, OnSetViewport, viewport);
}

float TLvxGraphic::ViewToScreen(float value) const {
    const auto [shift, scale] = GetViewport();
    return value * Smaller(scale) + Smaller(shift);
}

TFloatPoint TLvxGraphic::ViewToScreen(TFloatPoint point, bool mini) const {
    if (mini)
        return {ViewToScreen(point.X), ViewToScreen(point.Y)};
    const auto [shift, scale] = GetViewport();
    return point * scale + shift;
}

TFloatRect TLvxGraphic::ViewToScreen(const TFloatRect& rect, bool mini) const {
    const TFloatPoint from = ViewToScreen(rect.TopLeft(), mini);
    const TFloatPoint to = ViewToScreen(rect.BottomRight(), mini);
    return {from.X, from.Y, to.X, to.Y};
}

float TLvxGraphic::ScreenToView(float value) const {
    const auto [shift, scale] = GetViewport();
    return (value - Smaller(shift)) / Smaller(scale);
}

TFloatPoint TLvxGraphic::ScreenToView(TFloatPoint point) const {
    const auto [shift, scale] = GetViewport();
    return (point - shift) / scale;
}

TFloatRect TLvxGraphic::ScreenToView(const TFloatRect& rect) const {
    const TFloatPoint from = ScreenToView(rect.TopLeft());
    const TFloatPoint to = ScreenToView(rect.BottomRight());
    return {from.X, from.Y, to.X, to.Y};
}

void TLvxGraphic::Print(TBitmap32& buffer) {
    const auto restoreMode = qScopeGuard([this, before = PrintMode()] { SetPrintMode(before); });
    SetPrintMode(true);
    if (buffer.Empty())
        SetBoundedSize(buffer, MakeSize(PrintSize()));
    if (!buffer.Empty())
        Paint(buffer, pf_Print);
}

}  // namespace vidomir
