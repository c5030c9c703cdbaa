// How an area, a polygon and a polygon's contours are painted.
#pragma once

#include "graphics/paint/gradient.h"
#include "graphics/paint/image.h"
#include "platform/raster/polygon32.h"

namespace vidomir {

enum class TLvxFillMode { fm_Solid, fm_Gradient, fm_Texture, fm_Picture };

// A disabled fill draws nothing.
class TLvxFill : public TLvxGraphic {
    LVX_CLASS(TLvxFill, TLvxGraphic);

public:
    LVX_PROPERTY(TLvxFillMode, Mode, .Last = TLvxFillMode::fm_Picture);
    LVX_PROPERTY(TColor32, Solid, .Default = kWhite32);
    LVX_PROPERTY(float, Transparent, .Range = kFractionRange);

    TLvxGradient& Gradient() const { return *mGradient; }
    TLvxTexture& Texture() const { return *mTexture; }
    TLvxPicture& Picture() const { return *mPicture; }

    // With an alpha above 0, it lies under a picture and Transparent fades towards it. It is not stored.
    TColor32 BackColor() const { return mBackColor; }
    void SetBackColor(TColor32 color) { mBackColor = color; }

    // The fill as the outermost cache bracket painted it; empty outside.
    const TBitmap32& Cache() const { return mCache; }
    void BeginCache(const TBitmap32* surface, const QRect& rect) override;
    void EndCache() override;

    // Inside a cache bracket: makes the surface transparent, in the fill's colours.
    virtual void PrepareSurface(TBitmap32& surface) const;
    // Without a back colour, the transparency goes into the buffer's master alpha.
    virtual void Draw(TBitmap32& buffer);
    virtual void Draw(TBitmap32& buffer, const TFloatRect& rect);
    // The fill is laid out over the whole buffer and shows inside the polygon, which an override may replace.
    virtual void DrawPolygon(TBitmap32& buffer, TPolygon32& polygon);

protected:
    void Construct() override;
    void Changed() override;
    void DrawShape(TBitmap32& buffer, const QPainterPath& shape);

private:
    TLvxGradient* mGradient = nullptr;
    TLvxTexture* mTexture = nullptr;
    TLvxPicture* mPicture = nullptr;
    TColor32 mBackColor = 0;
    TBitmap32 mCache;
};

constexpr TLvxRange kLineWidthRange{1, kMaxCoordinate};

enum class TLvxFillJoinStyle { fjs_Bevelled, fjs_Rounded, fjs_Mitered };
enum class TLvxFillEndStyle { fes_Butt, fes_Squared, fes_Rounded, fes_Closed };

class TLvxFillPolygon : public TLvxFill {
    LVX_CLASS(TLvxFillPolygon, TLvxFill);

public:
    // Replaces the polygon by the edges of its contours drawn as thick lines.
    LVX_PROPERTY(bool, GrowEnable);
    LVX_PROPERTY(float, GrowWidth, .Default = 1, .Range = kLineWidthRange, .Scaling = TLvxScaling::RangeInDesign,
                 .Stored = false);
    LVX_PROPERTY(TLvxFillJoinStyle, JoinStyle, .Default = TLvxFillJoinStyle::fjs_Rounded,
                 .StoredDefault = TLvxFillJoinStyle::fjs_Bevelled, .Last = TLvxFillJoinStyle::fjs_Mitered);
    LVX_PROPERTY(TLvxFillEndStyle, EndStyle, .Default = TLvxFillEndStyle::fes_Closed,
                 .StoredDefault = TLvxFillEndStyle::fes_Squared, .Last = TLvxFillEndStyle::fes_Closed);

    void DrawPolygon(TBitmap32& buffer, TPolygon32& polygon) override;

protected:
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
};

enum class TLvxStrokeStyle { ss_Solid, ss_Dash };
enum class TLvxStrokeDashStyle { sds_Butt, sds_Squared, sds_Rounded };

// Draws the contours as thick lines. A new one is disabled.
class TLvxStrokePolygon : public TLvxFill {
    LVX_CLASS(TLvxStrokePolygon, TLvxFill);

public:
    LVX_PROPERTY(float, Width, .Default = 1, .Range = kLineWidthRange, .Scaling = TLvxScaling::RangeInDesign);
    LVX_PROPERTY(TLvxStrokeStyle, Style, .Last = TLvxStrokeStyle::ss_Dash);
    // The ends of dashes, and the joins of every line.
    LVX_PROPERTY(TLvxStrokeDashStyle, DashStyle, .Default = TLvxStrokeDashStyle::sds_Rounded,
                 .Last = TLvxStrokeDashStyle::sds_Rounded);
    // A dash and a gap, in multiples of the width.
    LVX_PROPERTY(TFloatPoint, DashLength, .Default = {4, 1.5f}, .Range = {0.1, 5});

    void DrawPolygon(TBitmap32& buffer, TPolygon32& polygon) override;

protected:
    void Construct() override;
};

}  // namespace vidomir
