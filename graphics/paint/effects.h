// Effects draw around or over rendered content.
#pragma once

#include "graphics/paint/image.h"

namespace vidomir {

// A new effect is disabled. One of absolute size draws outside the content's rectangle, as far as the buffer
// reaches. One in percent mode makes room for itself, and the content shrinks.
class TLvxEffect : public TLvxGraphic {
    LVX_CLASS(TLvxEffect, TLvxGraphic);

public:
    // Sizes are fractions of the buffer's size, not design values. Set it before them.
    LVX_PROPERTY(bool, Persent, .Recorded = false);

    // The rectangle grown by the room that the effect takes in absolute mode.
    virtual TFloatRect CalcBorder(const TFloatRect& border) const { return border; }
    // `rect` holds what has been drawn so far, and grows with an effect of absolute size.
    void Apply(TBitmap32& buffer, TFloatRect& rect);

    float GetDesign() const override { return Persent() ? 1 : Inherited::GetDesign(); }

protected:
    void Construct() override;
    void Changed() override;
    // The buffer is not empty.
    virtual void Draw(TBitmap32& /*buffer*/, const TFloatRect& /*rect*/) const {}

    static TLvxRange FractionsInPercentMode(const TLvxObject& effect, TLvxRange absolute);
};

// A size of an effect: a design value within the range, or a fraction in percent mode.
#define LVX_EFFECT_SIZE .RangeFor = FractionsInPercentMode, .Scaling = TLvxScaling::RangeInDesign

// An opaque outline around the rectangle.
class TLvxEffectConture : public TLvxEffect {
    LVX_CLASS(TLvxEffectConture, TLvxEffect);

public:
    LVX_PROPERTY(TColor32, Color, .Default = kWhite32);
    LVX_PROPERTY(TFloatRect, Size, .Default = TFloatRect::Uniform(2), .StoredDefault = TFloatRect::Uniform(10),
                 .Range = kExtentRange, LVX_EFFECT_SIZE);

    TFloatRect CalcBorder(const TFloatRect& border) const override { return border.Grown(Size()); }

protected:
    void Draw(TBitmap32& buffer, const TFloatRect& rect) const override;
};

// A class for each of the frame's pictures gives each its own element in a document.
class TLvxEffectFrameMaskInter : public TLvxImage {
    LVX_CLASS(TLvxEffectFrameMaskInter, TLvxImage);
};
class TLvxEffectFrameMaskOuter : public TLvxImage {
    LVX_CLASS(TLvxEffectFrameMaskOuter, TLvxImage);
};
class TLvxEffectFrameImage : public TLvxImage {
    LVX_CLASS(TLvxEffectFrameImage, TLvxImage);
};

enum class TLvxEffectFrameMode { efm_Art, efm_Segment };

// Reserves the room for a frame and carries its pictures through documents, but paints nothing.
class TLvxEffectFrame : public TLvxEffect {
    LVX_CLASS(TLvxEffectFrame, TLvxEffect);

public:
    LVX_PROPERTY(TLvxEffectFrameMode, Mode, .Last = TLvxEffectFrameMode::efm_Segment, .Recorded = false);
    LVX_PROPERTY(TFloatRect, ArtRect, .Range = kExtentRange);
    LVX_PROPERTY(float, SegmentWidth, .Range = kExtentRange, .Stored = false, .Assigned = false);
    LVX_PROPERTY(float, Transparent, .Range = kFractionRange, .Stored = false);

    TLvxEffectFrameMaskInter& MaskInter() const { return *mMaskInter; }
    TLvxEffectFrameMaskOuter& MaskOuter() const { return *mMaskOuter; }
    TLvxEffectFrameImage& Image() const { return *mImage; }

    TFloatRect CalcBorder(const TFloatRect& border) const override;

protected:
    void Construct() override;

private:
    TLvxEffectFrameMaskInter* mMaskInter = nullptr;
    TLvxEffectFrameMaskOuter* mMaskOuter = nullptr;
    TLvxEffectFrameImage* mImage = nullptr;
};

enum class TLvxEffectShadowMode { esm_Soft, esm_Inner };

class TLvxEffectShadow : public TLvxEffect {
    LVX_CLASS(TLvxEffectShadow, TLvxEffect);

public:
    LVX_PROPERTY(TLvxEffectShadowMode, Mode, .Last = TLvxEffectShadowMode::esm_Inner);
    LVX_PROPERTY(TColor32, Color, .Default = kBlack32);
    // The blur's radius.
    LVX_PROPERTY(float, Smooth, .Default = 0.5f, .Range = kExtentRange, LVX_EFFECT_SIZE);
    LVX_PROPERTY(TFloatPoint, Offset, .Default = {2, 2}, .Range = kCoordinateRange, LVX_EFFECT_SIZE);
    // An inner shadow ignores it.
    LVX_PROPERTY(float, Transparent, .Range = kFractionRange);

    TFloatRect CalcBorder(const TFloatRect& border) const override;

protected:
    void Draw(TBitmap32& buffer, const TFloatRect& rect) const override;
};

class TLvxEffectGlow : public TLvxEffect {
    LVX_CLASS(TLvxEffectGlow, TLvxEffect);

public:
    LVX_PROPERTY(TColor32, Color, .Default = 0xFFFFFF00, .StoredDefault = kBlack32);
    LVX_PROPERTY(float, Smooth, .Default = 2, .Range = kExtentRange, LVX_EFFECT_SIZE);
    LVX_PROPERTY(float, Transparent, .Range = kFractionRange);

    TFloatRect CalcBorder(const TFloatRect& border) const override;

protected:
    void Draw(TBitmap32& buffer, const TFloatRect& rect) const override;
};

// A fading mirror image below the content.
class TLvxEffectReflect : public TLvxEffect {
    LVX_CLASS(TLvxEffectReflect, TLvxEffect);

public:
    // The gap above the reflection, and its height.
    LVX_PROPERTY(float, Offset, .Default = 1, .Range = kExtentRange, LVX_EFFECT_SIZE);
    LVX_PROPERTY(float, Depth, .Default = 2, .Range = kExtentRange, LVX_EFFECT_SIZE);
    // These two take no part in drawing.
    LVX_PROPERTY(float, Smooth, .Range = kExtentRange, LVX_EFFECT_SIZE, .Stored = false);
    LVX_PROPERTY(float, Transparent, .Range = kFractionRange, .Stored = false);

    TFloatRect CalcBorder(const TFloatRect& border) const override;

protected:
    void Draw(TBitmap32& buffer, const TFloatRect& rect) const override;
};

// Repeats the rectangle's edge pixels out to the edges of the buffer. A new one is enabled.
class TLvxEffectBleed : public TLvxEffect {
    LVX_CLASS(TLvxEffectBleed, TLvxEffect);

protected:
    void Construct() override;
    void Draw(TBitmap32& buffer, const TFloatRect& rect) const override;
};

}  // namespace vidomir
