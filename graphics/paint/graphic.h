// The base of everything that can be seen: its units, its mapping to the screen, mouse input and painting.
#pragma once

#include <functional>

#include "graphics/model/object_ex.h"
#include "platform/raster/geometry.h"

namespace vidomir {

enum class TLvxUnits { u_Px, u_Mm, u_Cm, u_Inch };

// The content, the selection handles and grids, and printing.
enum TLvxPaintOption : quint8 { pf_Bitmap = 1, pf_Corner = 2, pf_Print = 4 };
using TLvxPaintFlag = QFlags<TLvxPaintOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLvxPaintFlag)

// The drawn pixels and the selection handles.
enum TLvxHitTestOption : quint8 { htf_Bitmap = 1, htf_Corner = 2 };
using TLvxHitTestFlag = QFlags<TLvxHitTestOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLvxHitTestFlag)

// What a hit test answers: the cursor to show, or crNone for a miss.
enum TCursor : qint16 {
    crDefault = 0,
    crNone = -1,
    crCross = -3,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crDrag = -12,
    crHandPoint = -21,
    crSizeAll = -22,
};

// No coordinate, size or width goes beyond it.
constexpr float kMaxCoordinate = 10000;
constexpr TLvxRange kCoordinateRange{-kMaxCoordinate, kMaxCoordinate};
constexpr TLvxRange kExtentRange{0, kMaxCoordinate};
constexpr TLvxRange kFractionRange{0, 1};

// The master alpha for a transparency between 0 and 1.
inline int OpacityOf(float transparent) {
    return 255 - Round(transparent * 255.0);
}

// screen = view * Scale + Shift.
struct TLvxViewport {
    TFloatPoint Shift;
    TFloatPoint Scale{1, 1};
};

class TLvxGraphic : public TLvxObject6 {
    LVX_CLASS(TLvxGraphic, TLvxObject6);

public:
    // Free text for the application.
    LVX_PROPERTY(QString, Data, .Level = kUpdateNotify, .Recorded = false);

    // A graphic holds none of these values itself. It asks through the events, and at construction it takes
    // each one that it has not bound in Attach from the nearest graphic among its owners.
    template <typename... TArguments>
    using TEvent = std::function<void(const TLvxGraphic& sender, TArguments...)>;
    TEvent<bool> OnSetPrintMode;
    TEvent<bool&> OnGetPrintMode;
    TEvent<TLvxUnits> OnSetUnits;
    TEvent<TLvxUnits&> OnGetUnits;
    TEvent<float> OnSetDpi;
    TEvent<float&> OnGetDpi;
    TEvent<float> OnSetDesign;
    TEvent<float&> OnGetDesign;
    TEvent<const TLvxViewport&> OnSetViewport;
    TEvent<TLvxViewport&> OnGetViewport;
    TEvent<float&> OnGetPixelRatio;
    TEvent<> OnUpdateArea;

    // While it is on, the design scale is 1 and the viewport maps each point to itself.
    bool PrintMode() const;
    void SetPrintMode(bool value);
    TLvxUnits Units() const;
    void SetUnits(TLvxUnits value);
    float Dpi() const;
    void SetDpi(float value);
    // The screen's pixels in one nominal pixel, which is what handles are measured in.
    float PixelRatio() const;
    float GetDesign() const override;
    void SetDesign(float scale);
    virtual TLvxViewport GetViewport() const;
    virtual void SetViewport(const TLvxViewport& viewport);

    // For a number, a point or a rectangle.
    template <typename T>
    T OrigToDesign(const T& value) const {
        return value * GetDesign();
    }
    template <typename T>
    T DesignToOrig(const T& value) const {
        return value / GetDesign();
    }

    // A lone number, and both coordinates with `mini`, use the smaller scale and the smaller shift.
    float ViewToScreen(float value) const;
    TFloatPoint ViewToScreen(TFloatPoint point, bool mini = false) const;
    TFloatRect ViewToScreen(const TFloatRect& rect, bool mini = false) const;
    float ScreenToView(float value) const;
    TFloatPoint ScreenToView(TFloatPoint point) const;
    TFloatRect ScreenToView(const TFloatRect& rect) const;

    // Points are in screen coordinates.
    virtual TCursor HitTest(TFloatPoint /*point*/, TLvxHitTestFlag /*flag*/) { return crDefault; }
    virtual void MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, TFloatPoint /*point*/) {}
    virtual void MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, TFloatPoint /*point*/) {}
    virtual void MouseClick(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*shift*/, TFloatPoint /*point*/) {}
    virtual void MouseMove(Qt::KeyboardModifiers /*shift*/, TFloatPoint /*point*/) {}

    virtual void Paint(TBitmap32& /*buffer*/, TLvxPaintFlag /*flag*/) {}
    // Paints one pixel for each stored unit. An empty buffer first takes the object's size.
    virtual void Print(TBitmap32& buffer);

protected:
    void Construct() override;
    virtual TFloatPoint PrintSize() const { return {}; }
};

// A cache bracket over the whole surface that lasts as long as its scope.
class TLvxCacheScope {
public:
    TLvxCacheScope(TLvxObject6& object, const TBitmap32& surface) : mObject(object) {
        mObject.BeginCache(&surface, surface.BoundsRect());
    }
    ~TLvxCacheScope() { mObject.EndCache(); }
    TLvxCacheScope(const TLvxCacheScope&) = delete;
    TLvxCacheScope& operator=(const TLvxCacheScope&) = delete;

private:
    TLvxObject6& mObject;
};

}  // namespace vidomir
