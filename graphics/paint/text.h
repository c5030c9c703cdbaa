// The settings of a text, and its layout as glyph outlines.
#pragma once

#include "graphics/model/plane.h"
#include "graphics/paint/graphic.h"
#include "platform/raster/glyph_outlines.h"
#include "platform/raster/polygon32.h"

namespace vidomir {

enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2 };
using TFontStyles = QFlags<TFontStyle>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

enum class TLvxTextHAlign { tah_Left, tah_Center, tah_Right };
enum class TLvxTextVAlign { tav_Top, tav_Center, tav_Bottom };

// A setter that changes the text's size gives the owner's client rectangle that size, about the point that
// the alignment names.
class TLvxText : public TLvxGraphic {
    LVX_CLASS(TLvxText, TLvxGraphic);

public:
    static constexpr float kSolidLineOffset = 0.3f;

    LVX_PROPERTY_OWN_SLOT(QString, Font, .Default = "Arial");
    LVX_PROPERTY_OWN_SLOT(float, Height, .Default = 10, .Range = kExtentRange);
    TFontStyles Style() const;
    void SetStyle(TFontStyles value);
    LVX_PROPERTY_OWN_SLOT(TFloatPoint, Scale, .Default = {1, 1}, .Range = {0, 100});
    LVX_PROPERTY_OWN_SLOT(TFloatPoint, Skew, .Range = kFractionRange);
    LVX_PROPERTY(float, Angle, .Normalize = NormalizeAngle);
    // What it has above kSolidLineOffset is the gap between lines, as a fraction of the height.
    LVX_PROPERTY_OWN_SLOT(float, LineOffset, .Default = kSolidLineOffset, .StoredDefault = 0.0f, .Range = {-1, 1});
    LVX_PROPERTY(TLvxTextHAlign, HAlign, .StoredDefault = TLvxTextHAlign::tah_Center,
                 .Last = TLvxTextHAlign::tah_Right);
    LVX_PROPERTY(TLvxTextVAlign, VAlign, .StoredDefault = TLvxTextVAlign::tav_Center,
                 .Last = TLvxTextVAlign::tav_Bottom);
    LVX_PROPERTY_OWN_SLOT(QString, Text, .Default = "Text", .Stored = false);

    // The lines of the text. A break at its end opens no further line.
    QStringList Strings() const;

    // The size of the block.
    TFloatPoint CallSize(bool scaled) const;
    // Appends the outlines. A rectangle whose edges are swapped mirrors the text.
    void DrawPolygon(TPolygon32& polygon, const TFloatRect& rect) const;

    // These make the text follow a size that its owner has or is about to get, so they record nothing and
    // leave the owner alone.
    void AdaptiveFontWidth(float width, float height);
    void AdaptiveFontHeight(float height);
    void AdaptiveFont(bool prop, float width, float height);
    // With `prop` the text is made to fit the width, else stretched to fill the rectangle. Returns the
    // rectangle that it then needs.
    TFloatRect AdaptiveRect(const TFloatRect& rect, bool prop);

protected:
    void Changed() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    virtual void ChangeStyle(TFontStyles value, TFontStyles oldValue);

private:
    using TLines = std::vector<TLineOutline>;

    TLines Outlines() const;
    // From a line's outline to its size on the page.
    QTransform GlyphTransform(bool scaled) const;
    // From one line's lowest point down to the next one's baseline.
    double LinePitch(bool scaled) const;
    TFloatPoint BlockSize(const TLines& lines, bool scaled) const;
    // Runs the change and fits the owner to the result, as one batch and one undo step.
    void ChangeSize(const std::function<void()>& change);

    static inline const TLvxRules<bool> kBoldRules{.Attribute = "Bold"};
    static inline const TLvxRules<bool> kItalicRules{.Attribute = "Italic"};
    TLvxProperty<bool> mBold{*this, StaticClass(), "Style.Bold", kBoldRules};
    TLvxProperty<bool> mItalic{*this, StaticClass(), "Style.Italic", kItalicRules};
};

}  // namespace vidomir
