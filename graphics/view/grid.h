// The grids that pull a dragged layer onto lines and a turned one onto steps.
#pragma once

#include "graphics/paint/graphic.h"

namespace vidomir {

// A new one is disabled and hidden.
class TLvxGridRect : public TLvxGraphic {
    LVX_CLASS(TLvxGridRect, TLvxGraphic);

public:
    static constexpr TLvxRange kDistanceRange{1, kMaxCoordinate};

    // Splits what the cells leave of the owner's client rectangle equally between both sides.
    LVX_PROPERTY_OWN_SLOT(bool, Center, .Default = true, .Level = kUpdateNotify, .Recorded = false);
    // Of a cell.
    LVX_PROPERTY_OWN_SLOT(TFloatPoint, Size, .Default = {100, 100}, .Range = kDistanceRange,
                          .Scaling = TLvxScaling::RangeInDesign, .Level = kUpdateNotify, .Recorded = false);
    TFloatPoint Offset() const { return *mOffset; }

private:
    static inline const TLvxRules<TFloatPoint> kOffsetRules{.Range = kCoordinateRange};
    TLvxProperty<TFloatPoint> mOffset{*this, StaticClass(), "Offset", kOffsetRules};

public:
    // How near a line has to be to pull.
    LVX_PROPERTY(float, Magnet, .Default = 10, .Range = kDistanceRange, .Scaling = TLvxScaling::RangeInDesign,
                 .Level = kUpdateNotify, .Recorded = false);
    LVX_PROPERTY(float, Transparent, .Default = 0.6f, .Range = {0.2, 0.8}, .Level = kUpdateNotify, .Recorded = false);

    TFloatPoint Align(TFloatPoint point) const;
    // `corner` is the dragged handle, 1 to 9 in reading order; 5 moves the whole rectangle. With `prop` a
    // snapped edge takes the others along so that the proportions stay.
    TFloatRect Align(const TFloatRect& rect, int corner, bool prop) const;

    void Paint(TBitmap32& buffer, TLvxPaintFlag flag) override;

protected:
    void Construct() override;
    void ChangeVisible(const bool& value, const bool& oldValue) override;
    void ChangeEnable(const bool& value, const bool& oldValue) override;

private:
    // Runs the change and then centres the grid, as one batch.
    void ChangeCentered(const std::function<void()>& change);
};

class TLvxGridAngle : public TLvxGraphic {
    LVX_CLASS(TLvxGridAngle, TLvxGraphic);

public:
    // In degrees: the distance between the steps, and how near one has to be to pull.
    LVX_PROPERTY(float, Step, .Default = 90, .Level = kUpdateNotify, .Recorded = false);
    LVX_PROPERTY(float, Noise, .Default = 5, .Level = kUpdateNotify, .Recorded = false);

    float Align(float angle) const;
};

// Three dark and three light pixels, which show on any background.
std::array<TColor32, 6> GuideStipple(int alpha);

}  // namespace vidomir
