#include "graphics/paint/text.h"

#include "graphics/paint/graphic_geometry.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

// Many times what a page can show. Each glyph takes kilobytes as an outline, so the rest is not laid out.
constexpr qsizetype kMaxShownCharacters = 10'000;

// Rounding alone may make a fitted text a pixel larger or smaller.
bool FillsRectangle(QSize text, QSize rectangle) {
    return std::abs(text.width() - rectangle.width()) <= 1 && std::abs(text.height() - rectangle.height()) <= 1;
}

QStringList SplitLines(QString text) {
    QStringList lines = text.replace("\r\n", "\n").replace('\r', '\n').split('\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

TFontStyles TLvxText::Style() const {
    return TFontStyles().setFlag(fsBold, *mBold).setFlag(fsItalic, *mItalic);
}

void TLvxText::SetStyle(TFontStyles value) {
    if (value != Style())
        ChangeStyle(value, Style());
}

void TLvxText::ChangeStyle(TFontStyles value, TFontStyles oldValue) {
    ChangeSize([&] {
        TLvxHistoryChange(*this).Record("Style", 0, 0);
        mBold.Change(value.testFlag(fsBold), oldValue.testFlag(fsBold));
        mItalic.Change(value.testFlag(fsItalic), oldValue.testFlag(fsItalic));
    });
}

void TLvxText::ChangeFont(const QString& value, const QString& oldValue) {
    ChangeSize([&] { mFont.Change(value, oldValue); });
}

void TLvxText::ChangeHeight(const float& value, const float& oldValue) {
    ChangeSize([&] { mHeight.Change(value, oldValue); });
}

void TLvxText::ChangeScale(const TFloatPoint& value, const TFloatPoint& oldValue) {
    ChangeSize([&] { mScale.Change(value, oldValue); });
}

void TLvxText::ChangeSkew(const TFloatPoint& value, const TFloatPoint& oldValue) {
    ChangeSize([&] { mSkew.Change(value, oldValue); });
}

void TLvxText::ChangeLineOffset(const float& value, const float& oldValue) {
    ChangeSize([&] { mLineOffset.Change(value, oldValue); });
}

void TLvxText::ChangeText(const QString& value, const QString& oldValue) {
    ChangeSize([&] { mText.Change(value, oldValue); });
}

void TLvxText::ChangeSize(const std::function<void()>& change) {
    auto* owner = OwnerAs<TLvxGraphic2>();
    // The owner must not draw before it has its new size, or it would squeeze the text into the old one.
    const TLvxBatch batch(owner ? static_cast<TLvxGraphic&>(*owner) : *this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    change();
    if (!owner)
        return;

    auto* turnable = owner->As<TLvxGraphic3>();
    const bool anchoredHere = turnable && turnable->CornerAlign() == kNoCorner;
    if (anchoredHere)
        turnable->SetCornerAlign(3 * static_cast<int>(VAlign()) + static_cast<int>(HAlign()));
    owner->SetClientSize(CallSize(true));
    if (anchoredHere)
        turnable->SetCornerAlign(kNoCorner);
}

void TLvxText::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxText::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    *mText = note.Text();
}

void TLvxText::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    note.SetText(Text());
}

QStringList TLvxText::Strings() const {
    return SplitLines(Text());
}

TLvxText::TLines TLvxText::Outlines() const {
    const TFontFace face{.Family = Font(), .Bold = *mBold, .Italic = *mItalic};
    TLines lines;
    for (const QString& line : SplitLines(mText->left(kMaxShownCharacters)))
        lines.push_back(OutlineOfLine(face, line));
    return lines;
}

QTransform TLvxText::GlyphTransform(bool scaled) const {
    const TFloatPoint size = (scaled ? Scale() : TFloatPoint{1, 1}) * static_cast<float>(Round(Height()));
    return QTransform().scale(size.X, size.Y).shear(-Skew().X, Skew().Y);
}

double TLvxText::LinePitch(bool scaled) const {
    return Height() * (scaled ? Scale().Y : 1) * (1.0 + LineOffset() - kSolidLineOffset);
}

TFloatPoint TLvxText::BlockSize(const TLines& lines, bool scaled) const {
    const QTransform transform = GlyphTransform(scaled);
    QPointF size;
    for (const TLineOutline& line : lines) {
        const QRectF bounds = transform.mapRect(line.Bounds);
        size.rx() = std::max(size.x(), bounds.width());
        size.ry() += (&line == &lines.front() ? -bounds.top() : LinePitch(scaled)) + bounds.bottom();
    }
    return FloatPoint(size);
}

TFloatPoint TLvxText::CallSize(bool scaled) const {
    return BlockSize(Outlines(), scaled);
}

void TLvxText::DrawPolygon(TPolygon32& polygon, const TFloatRect& rect) const {
    const TLines lines = Outlines();
    const QTransform glyphTransform = GlyphTransform(true);
    const double blockHeight = BlockSize(lines, true).Y;
    const bool mirrored = rect.Right < rect.Left;
    const bool inverted = rect.Bottom < rect.Top;
    // The share of the spare room that lies before the text.
    const double before = static_cast<int>(HAlign()) / 2.0;
    const double above = static_cast<int>(VAlign()) / 2.0;

    const double top = rect.Top + (rect.Height() - blockHeight) * above;
    const QTransform placeBlock = QTransform(1, 0, 0, inverted ? -1 : 1, 0, inverted ? top + blockHeight : top) *
                                  RotationAbout(rect.Center(), Angle());
    double baseline = 0;
    for (const TLineOutline& line : lines) {
        const QRectF bounds = glyphTransform.mapRect(line.Bounds);
        baseline += &line == &lines.front() ? -bounds.top() : LinePitch(true);
        const double left = rect.Left + (rect.Width() - bounds.width()) * before;
        const QTransform placeLine(mirrored ? -1 : 1, 0, 0, 1, mirrored ? left + bounds.right() : left - bounds.left(),
                                   baseline);
        polygon.AddPath(line.Glyphs, glyphTransform * placeLine * placeBlock);
        baseline += bounds.bottom();
    }
}

void TLvxText::AdaptiveFontWidth(float width, float height) {
    const TLines lines = Outlines();
    if (lines.empty())
        return;
    *mHeight = mHeight.Admit(height);
    while (*mHeight >= 1 && BlockSize(lines, false).X > width)
        *mHeight -= 1;
}

void TLvxText::AdaptiveFontHeight(float height) {
    const TLines lines = Outlines();
    if (BlockSize(lines, false).Y > 0)
        *mHeight = mHeight.Admit(height / static_cast<float>(lines.size() * lines.size()));
}

void TLvxText::AdaptiveFont(bool prop, float width, float height) {
    if (prop)
        AdaptiveFontWidth(width, height);
    else
        AdaptiveFontHeight(height);
}

TFloatRect TLvxText::AdaptiveRect(const TFloatRect& rect, bool prop) {
    const TLines lines = Outlines();
    const QSize wanted = MakeSize({std::abs(rect.Width()), std::abs(rect.Height())});
    const QSize present = MakeSize(BlockSize(lines, true));
    if (present.height() <= 0 || FillsRectangle(present, wanted))
        return rect;

    const TFloatPoint room = FloatPoint(wanted);
    AdaptiveFont(prop, room.X, room.Y);
    if (Height() < 1) {
        *mHeight = 1;
        return TFloatRect::Around(rect.Center(), BlockSize(lines, false));
    }

    const TFloatPoint natural = BlockSize(lines, false);
    if (natural.Y <= 0)
        return rect;
    *mScale = prop || natural.X <= 0 ? TFloatPoint{1, 1} : mScale.Admit(room / natural);
    const QSize fitted = MakeSize(BlockSize(lines, true));
    return FillsRectangle(fitted, wanted) ? rect : TFloatRect::Around(rect.Center(), FloatPoint(fitted));
}

}  // namespace vidomir
