#include "graphics/paint/effects.h"

#include "platform/raster/drawing.h"
#include "platform/raster/shadows.h"

namespace vidomir {
namespace {

TFloatRect GrownForBlur(const TFloatRect& border, float radius) {
    return border.Grown(TFloatRect::Uniform(static_cast<float>(Round(radius)) * 1.5f));
}

TShadow ShadowInPixels(const TBitmap32& buffer, bool percent, TColor32 color, TFloatPoint offset, float radius) {
    const auto unit = static_cast<float>(percent ? std::max(buffer.Width(), buffer.Height()) : 1);
    return {
        .Color = color, .Offset = {RoundPixel(offset.X * unit), RoundPixel(offset.Y * unit)}, .Radius = radius * unit};
}

// A shadowed bitmap has no pixel that is quite transparent.
void RaiseAlpha(TBitmap32& buffer) {
    for (int y = 0; y < buffer.Height(); ++y) {
        for (TColor32& pixel : std::span(buffer.ScanLine(y), buffer.Width()))
            pixel = WithAlpha(pixel, std::min(qAlpha(pixel) + 1, 255));
    }
}

void DrawSoftShadow(TBitmap32& buffer, bool percent, TShadow shadow, float transparent) {
    shadow.IntensityPercent = 100 - static_cast<int>(transparent * 100);
    if (percent)
        AddSoftShadowAround(buffer, shadow);
    else
        AddSoftShadow(buffer, shadow);
    RaiseAlpha(buffer);
}

// Mirrors the bottom rows of `content`. They have faded out two thirds of the way down.
void DrawReflection(TBitmap32& bitmap, const QRect& content, float gap, float depth) {
    constexpr double kFade = 1.5;
    const QRect source = content.isEmpty() ? QRect() : content & bitmap.BoundsRect();
    const int rows = std::min(content.height(), RoundPixel(depth));
    for (int k = 0; k < rows; ++k) {
        const int from = content.bottom() - k;
        const int to = content.bottom() + RoundPixel(gap) + k;
        if (from < source.top() || from > source.bottom() || to >= bitmap.Height())
            continue;
        const int fade = Round(kFade * 255 * k / rows);
        const TColor32* pixels = bitmap.ScanLine(from) + source.left();
        std::transform(pixels, pixels + source.width(), bitmap.ScanLine(to) + source.left(),
                       [fade](TColor32 pixel) { return WithAlpha(pixel, std::max(qAlpha(pixel) - fade, 0)); });
    }
}

}  // namespace

void TLvxEffect::Construct() {
    Inherited::Construct();
    *mEnable = false;
}

void TLvxEffect::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

TLvxRange TLvxEffect::FractionsInPercentMode(const TLvxObject& effect, TLvxRange absolute) {
    return static_cast<const TLvxEffect&>(effect).Persent() ? kFractionRange : absolute;
}

void TLvxEffect::Apply(TBitmap32& buffer, TFloatRect& rect) {
    if (!buffer.Empty())
        Draw(buffer, rect);
    if (!Persent())
        rect = CalcBorder(rect);
}

void TLvxEffectConture::Draw(TBitmap32& buffer, const TFloatRect& rect) const {
    const TColor32 color = WithAlpha(Color(), 255);
    const TFloatRect size = Size() * static_cast<float>(Persent() ? std::min(buffer.Width(), buffer.Height()) : 1);
    const QMargins widths(RoundPixel(size.Left), RoundPixel(size.Top), RoundPixel(size.Right), RoundPixel(size.Bottom));
    if (Persent()) {
        TBitmap32 content = buffer;
        content.SetMasterAlpha(255);
        buffer.Clear(color);
        if (const QRect inner = buffer.BoundsRect() - widths; !inner.isEmpty())
            buffer.Draw(inner, content);
        return;
    }
    const QRect inner =
        MakeRect({std::ceil(rect.Left), std::ceil(rect.Top), std::floor(rect.Right), std::floor(rect.Bottom)});
    const QRect outer = inner + widths;
    FillRect(buffer, {outer.left(), outer.top(), outer.width(), widths.top()}, color);
    FillRect(buffer, {outer.left(), inner.top(), widths.left(), inner.height()}, color);
    FillRect(buffer, {inner.right() + 1, inner.top(), widths.right(), inner.height()}, color);
    FillRect(buffer, {outer.left(), inner.bottom() + 1, outer.width(), widths.bottom()}, color);
}

void TLvxEffectFrame::Construct() {
    Inherited::Construct();
    mMaskInter = &CreatePart<TLvxEffectFrameMaskInter>();
    mMaskOuter = &CreatePart<TLvxEffectFrameMaskOuter>();
    mImage = &CreatePart<TLvxEffectFrameImage>();
}

TFloatRect TLvxEffectFrame::CalcBorder(const TFloatRect& border) const {
    return Mode() == TLvxEffectFrameMode::efm_Segment ? border.Grown(TFloatRect::Uniform(SegmentWidth())) : border;
}

TFloatRect TLvxEffectShadow::CalcBorder(const TFloatRect& border) const {
    if (Mode() == TLvxEffectShadowMode::esm_Inner)
        return border;
    const TFloatRect blurred = GrownForBlur(border, Smooth());
    return blurred.United(blurred + Offset());
}

void TLvxEffectShadow::Draw(TBitmap32& buffer, const TFloatRect& /*rect*/) const {
    const TShadow shadow = ShadowInPixels(buffer, Persent(), Color(), Offset(), Smooth());
    if (Mode() == TLvxEffectShadowMode::esm_Soft) {
        DrawSoftShadow(buffer, Persent(), shadow, Transparent());
    } else {
        AddInnerShadow(buffer, shadow);
        RaiseAlpha(buffer);
    }
}

TFloatRect TLvxEffectGlow::CalcBorder(const TFloatRect& border) const {
    return GrownForBlur(border, Smooth());
}

void TLvxEffectGlow::Draw(TBitmap32& buffer, const TFloatRect& /*rect*/) const {
    DrawSoftShadow(buffer, Persent(), ShadowInPixels(buffer, Persent(), Color(), {}, Smooth()), Transparent());
}

TFloatRect TLvxEffectReflect::CalcBorder(const TFloatRect& border) const {
    return border.Grown({.Bottom = Offset() + Depth()});
}

void TLvxEffectReflect::Draw(TBitmap32& buffer, const TFloatRect& rect) const {
    if (!Persent()) {
        DrawReflection(buffer, MakeRect(rect), Offset(), Depth());
        return;
    }
    const auto height = static_cast<float>(buffer.Height());
    const float gap = height * Offset();
    const float depth = height * Depth();
    TBitmap32 taller = BitmapLike(buffer, buffer.Size() + QSize(0, RoundPixel(gap + depth)));
    if (taller.Empty())
        return;
    taller.Draw(0, 0, TBitmap32(buffer.Image()));
    DrawReflection(taller, buffer.BoundsRect(), gap, depth);
    buffer.Clear(0);
    buffer.Draw(buffer.BoundsRect(), taller);
}

void TLvxEffectBleed::Construct() {
    Inherited::Construct();
    *mEnable = true;
}

void TLvxEffectBleed::Draw(TBitmap32& buffer, const TFloatRect& rect) const {
    const QRect inner = rect.HasArea() ? MakeRect(rect) & buffer.BoundsRect() : QRect();
    if (inner.isEmpty() || inner == buffer.BoundsRect())
        return;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        TColor32* row = buffer.ScanLine(y);
        std::fill(row, row + inner.left(), row[inner.left()]);
        std::fill(row + inner.right() + 1, row + buffer.Width(), row[inner.right()]);
    }
    for (int y = 0; y < buffer.Height(); ++y) {
        if (const int edge = std::clamp(y, inner.top(), inner.bottom()); edge != y)
            std::copy_n(buffer.ScanLine(edge), buffer.Width(), buffer.ScanLine(y));
    }
}

}  // namespace vidomir
