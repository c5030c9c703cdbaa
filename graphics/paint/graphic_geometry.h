// Graphics that have a place: a rectangle, the widths around and inside it, and a rotation.
#pragma once

#include <array>

#include "graphics/model/plane.h"
#include "graphics/paint/graphic.h"

namespace vidomir {

// (width / height, height / width), each 1 where its divisor is not positive.
TFloatPoint Proportions(const TFloatRect& rect);

// Shifts all the rectangles so that the first one's top-left corner becomes the origin.
void LocalPosition(TFloatRect& first, std::same_as<TFloatRect> auto&... others) {
    const TFloatPoint origin = first.TopLeft();
    first = first - origin;
    ((others = others - origin), ...);
}

// The size, width, height and proportions of the rectangle Name(). Setting one keeps the top-left corner.
#define LVX_RECT_MEASURES(Name)                            \
    TFloatPoint Name##Size() const {                       \
        return Name().Size();                              \
    }                                                      \
    float Name##Width() const {                            \
        return Name().Width();                             \
    }                                                      \
    float Name##Height() const {                           \
        return Name().Height();                            \
    }                                                      \
    TFloatPoint Name##Prop() const {                       \
        return Proportions(Name());                        \
    }                                                      \
    void Set##Name##Size(TFloatPoint size) {               \
        Set##Name(TFloatRect::At(Name().TopLeft(), size)); \
    }                                                      \
    void Set##Name##Width(float width) {                   \
        Set##Name##Size({width, Name##Height()});          \
    }                                                      \
    void Set##Name##Height(float height) {                 \
        Set##Name##Size({Name##Width(), height});          \
    }                                                      \
    static_assert(true)

class TLvxGraphic1 : public TLvxGraphic {
    LVX_CLASS(TLvxGraphic1, TLvxGraphic);

public:
    LVX_PROPERTY_OWN_SLOT(TFloatRect, Location, .Default = {0, 0, 100, 100}, .Range = kCoordinateRange,
                          .Scaling = TLvxScaling::RangeInStored);
    LVX_RECT_MEASURES(Location);

protected:
    TFloatPoint PrintSize() const override { return LocationSize(); }
};

// The position, which the object paints, is the location grown by the border. The client rectangle, which
// holds the content, is the location shrunk by the margin.
class TLvxGraphic2 : public TLvxGraphic1 {
    LVX_CLASS(TLvxGraphic2, TLvxGraphic1);

public:
    LVX_PROPERTY(TFloatRect, Border, .Range = kExtentRange, .Scaling = TLvxScaling::RangeInStored, .Recorded = false);
    LVX_PROPERTY(bool, BorderEnable, .Default = true, .Recorded = false);
    LVX_PROPERTY(TFloatRect, Margin, .Range = kExtentRange, .Scaling = TLvxScaling::RangeInStored, .Recorded = false);
    LVX_PROPERTY(bool, MarginEnable, .Default = true, .Recorded = false);

    TFloatRect Position() const { return Location().Grown(EnabledBorder()); }
    void SetPosition(const TFloatRect& value) { SetLocation(value.Shrunk(EnabledBorder())); }
    LVX_RECT_MEASURES(Position);

    TFloatRect Client() const { return Location().Shrunk(EnabledMargin()); }
    void SetClient(const TFloatRect& value) { SetLocation(value.Grown(EnabledMargin())); }
    LVX_RECT_MEASURES(Client);

    TFloatRect EnabledBorder() const { return BorderEnable() ? Border() : TFloatRect{}; }
    TFloatRect EnabledMargin() const { return MarginEnable() ? Margin() : TFloatRect{}; }

protected:
    TFloatPoint PrintSize() const override { return PositionSize(); }
};

// The points of a rectangle that carry handles: three rows of three, and one above for turning.
enum TLvxCornerIndex : int {
    kNoCorner = -1,
    kTopLeft,
    kTopCenter,
    kTopRight,
    kMiddleLeft,
    kCenter,
    kMiddleRight,
    kBottomLeft,
    kBottomCenter,
    kBottomRight,
    kRotationPoint,
    kCornerCount,
};
using TLvxGraphicCorner = std::array<TFloatPoint, kCornerCount>;

// Turned about the centre of its position.
class TLvxGraphic3 : public TLvxGraphic2 {
    LVX_CLASS(TLvxGraphic3, TLvxGraphic2);

public:
    // Degrees, counter-clockwise on the screen.
    LVX_PROPERTY_OWN_SLOT(float, Angle, .Normalize = NormalizeAngle, .Level = kUpdateGeometry);

    // The corner that stays where it is now while the object is resized or turned, or kNoCorner.
    int CornerAlign() const { return mCornerAlign; }
    void SetCornerAlign(int index);
    TFloatPoint CornerAligned() const { return mCornerAligned; }
    void SetCornerAligned(TFloatPoint point) { mCornerAligned = point; }

    TFloatPoint GetCornerPosition(int index) const { return mCornerPosition.at(index); }
    // Of the turned rectangles, without the rotation point.
    TFloatRect BoundLocation() const;
    TFloatRect BoundPosition() const;

protected:
    void Construct() override;
    void Update() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void ChangeLocation(const TFloatRect& value, const TFloatRect& oldValue) override;
    void ChangeBorder(const TFloatRect& value, const TFloatRect& oldValue) override;
    void ChangeBorderEnable(const bool& value, const bool& oldValue) override;
    void ChangeMargin(const TFloatRect& value, const TFloatRect& oldValue) override;
    void ChangeMarginEnable(const bool& value, const bool& oldValue) override;

    virtual void CalcCorners();
    virtual void AlignCorner();

private:
    // Runs the change and then AlignCorner, as one batch and one undo step.
    void ChangeAligned(const std::function<void()>& change);

    TLvxGraphicCorner mCornerLocation;
    TLvxGraphicCorner mCornerPosition;
    TFloatPoint mCornerAligned;
    int mCornerAlign = kNoCorner;
};

}  // namespace vidomir
