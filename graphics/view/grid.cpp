#include "graphics/view/grid.h"

#include "graphics/paint/graphic_geometry.h"
#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

// Snapping never brings an edge this near to the opposite one.
constexpr float kSmallestExtent = 10;

// The grid's lines along one axis.
struct TLines {
    float Cell;
    float Offset;
    float Magnet;

    std::optional<float> Near(float coordinate) const {
        const float line = std::nearbyint(coordinate / Cell) * Cell + Offset;
        return std::abs(coordinate - line) <= Magnet ? std::optional(line) : std::nullopt;
    }
};

enum TGrip { StartGrip, MiddleGrip, EndGrip };

// A rectangle along one axis, and where the dragged handle holds it.
struct TSpan {
    float Start;
    float End;
    TGrip Grip;
    TLines Lines;

    float Length() const { return End - Start; }
    float& Held() { return Grip == StartGrip ? Start : End; }
    float Opposite() const { return Grip == StartGrip ? End : Start; }

    // The line that pulls the held edge.
    std::optional<float> Pull() {
        const std::optional<float> line = Grip == MiddleGrip ? std::nullopt : Lines.Near(Held());
        return line && std::abs(*line - Opposite()) > kSmallestExtent ? line : std::nullopt;
    }

    // The start edge has the last word.
    void SnapWhole() {
        const float length = Length();
        if (const std::optional<float> startLine = Lines.Near(Start))
            Start = *startLine;
        else if (const std::optional<float> endLine = Lines.Near(End))
            Start = *endLine - length;
        End = Start + length;
    }

    // Moves the held edge, or both edges alike. A mirrored span stays mirrored.
    void Resize(float length) {
        const float growth = std::copysign(length, Length()) - Length();
        const float endShare = static_cast<float>(Grip) / 2;
        Start -= growth * (1 - endShare);
        End += growth * endShare;
    }
};

float CenteringOffset(float extent, float cell) {
    const float whole = std::floor(extent);
    const float cells = std::floor(whole / std::max(std::floor(cell), 1.0f));
    return (whole - std::floor(cell * cells)) / 2;
}

}  // namespace

std::array<TColor32, 6> GuideStipple(int alpha) {
    const TColor32 dark = WithAlpha(0x3F3F3F, alpha);
    const TColor32 light = WithAlpha(0xBFBFBF, alpha);
    return {dark, dark, dark, light, light, light};
}

void TLvxGridRect::Construct() {
    Inherited::Construct();
    SetEnable(false);
    SetVisible(false);
}

void TLvxGridRect::ChangeCentered(const std::function<void()>& change) {
    const TLvxBatch batch(*this, kUpdateNotify);
    change();
    *mOffset = {};
    if (const auto* owner = OwnerAs<TLvxGraphic2>(); owner && Center())
        *mOffset = {CenteringOffset(owner->ClientWidth(), Size().X), CenteringOffset(owner->ClientHeight(), Size().Y)};
}

void TLvxGridRect::ChangeCenter(const bool& value, const bool& oldValue) {
    ChangeCentered([&] { mCenter.Change(value, oldValue); });
}

void TLvxGridRect::ChangeSize(const TFloatPoint& value, const TFloatPoint& oldValue) {
    ChangeCentered([&] { mSize.Change(value, oldValue); });
}

void TLvxGridRect::ChangeVisible(const bool& value, const bool& oldValue) {
    ChangeCentered([&] { Inherited::ChangeVisible(value, oldValue); });
}

void TLvxGridRect::ChangeEnable(const bool& value, const bool& oldValue) {
    ChangeCentered([&] { Inherited::ChangeEnable(value, oldValue); });
}

TFloatPoint TLvxGridRect::Align(TFloatPoint point) const {
    return Align(TFloatRect::At(point, {}), kCenter + 1, false).TopLeft();
}

TFloatRect TLvxGridRect::Align(const TFloatRect& rect, int corner, bool prop) const {
    if (!Enable() || corner < 1 || corner > 9)
        return rect;
    TSpan x{rect.Left, rect.Right, static_cast<TGrip>((corner - 1) % 3), {Size().X, Offset().X, Magnet()}};
    TSpan y{rect.Top, rect.Bottom, static_cast<TGrip>((corner - 1) / 3), {Size().Y, Offset().Y, Magnet()}};
    if (x.Grip == MiddleGrip && y.Grip == MiddleGrip) {
        x.SnapWhole();
        y.SnapWhole();
    }
    const auto snap = [prop](TSpan& span, TSpan& other, float ratio) {
        const std::optional<float> line = span.Pull();
        if (line)
            span.Held() = *line;
        if (line && prop)
            other.Resize(std::abs(span.Length() * ratio));
    };
    const TFloatPoint ratios = Proportions(TFloatRect::At({}, {std::abs(rect.Width()), std::abs(rect.Height())}));
    snap(y, x, ratios.X);
    snap(x, y, ratios.Y);
    return {x.Start, y.Start, x.End, y.End};
}

void TLvxGridRect::Paint(TBitmap32& buffer, TLvxPaintFlag flag) {
    const auto* owner = OwnerAs<TLvxGraphic2>();
    if (!(flag & pf_Corner) || !Visible() || !owner)
        return;
    const TFloatRect client = ViewToScreen(owner->Client() - owner->Position().TopLeft());
    const TFloatPoint scale = GetViewport().Scale;
    const TFloatPoint step = Size() * scale;
    const TFloatPoint first = client.TopLeft() + (Center() ? Offset() * scale : TFloatPoint{});
    if (!(step.X > 0 && step.Y > 0))
        return;

    const auto pixel = [](float coordinate) { return RoundPixel(std::floor(coordinate)); };
    const QRect area(QPoint(pixel(client.Left), pixel(client.Top)),
                     QPoint(pixel(client.Right) - 1, pixel(client.Bottom) - 1));
    const std::array stipple = GuideStipple(OpacityOf(Transparent()));
    for (int i = 0; i <= pixel(client.Width() / step.X); ++i)
        StippleLine(buffer, {pixel(first.X + step.X * i), area.top(), 1, area.height()}, stipple);
    for (int i = 0; i <= pixel(client.Height() / step.Y); ++i)
        StippleLine(buffer, {area.left(), pixel(first.Y + step.Y * i), area.width(), 1}, stipple);
}

float TLvxGridAngle::Align(float angle) const {
    const double step = Step();
    if (step <= 0)
        return angle;
    // The first step that the angle is not too far beyond.
    const double index = std::max(std::floor((angle - Noise()) / step) + 1, 0.0);
    const bool pulls = index <= std::floor(360 / step) && index * step - Noise() < angle;
    return pulls ? static_cast<float>(index * step) : angle;
}

}  // namespace vidomir
