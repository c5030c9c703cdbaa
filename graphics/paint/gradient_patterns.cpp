#include "graphics/paint/gradient_patterns.h"

#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

int Distance(int dx, int dy) {
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

// The distance from the middle of an axis that is 2 * half pixels long; the middle lies between two pixels.
int FromMiddle(int position, int half) {
    return position < half ? half - 1 - position : position - half;
}

struct TShape {
    int Width;
    int Height;
    // The table entry of a pixel.
    int (*Index)(int x, int y);
};

// In the order of TLvxGradientStyle.
constexpr std::array<TShape, kGradientStyleCount> kShapes{{
    {362, 362, [](int x, int y) { return Distance(FromMiddle(x, 181), FromMiddle(y, 181)); }},
    {362, 181, [](int x, int y) { return Distance(FromMiddle(x, 181), y); }},
    {362, 181, [](int x, int y) { return Distance(FromMiddle(x, 181), 180 - y); }},
    {181, 362, [](int x, int y) { return Distance(x, FromMiddle(y, 181)); }},
    {181, 362, [](int x, int y) { return Distance(180 - x, FromMiddle(y, 181)); }},
    {181, 181, [](int x, int y) { return Distance(x, y); }},
    {181, 181, [](int x, int y) { return Distance(180 - x, y); }},
    {181, 181, [](int x, int y) { return Distance(x, 180 - y); }},
    {181, 181, [](int x, int y) { return Distance(180 - x, 180 - y); }},
    {256, 1, [](int x, int) { return x; }},
    {1, 256, [](int, int y) { return y; }},
    {1, 512, [](int, int y) { return FromMiddle(y, 256); }},
    {512, 1, [](int x, int) { return FromMiddle(x, 256); }},
    {128, 129, [](int x, int y) { return x + y; }},
    {128, 129, [](int x, int y) { return y - x + 127; }},
    {256, 256, [](int x, int y) { return std::abs(x + y - 255); }},
    {256, 256, [](int x, int y) { return std::abs(x - y); }},
    {129, 256, [](int x, int y) { return FromMiddle(y, 128) + 128 - x; }},
    {129, 256, [](int x, int y) { return FromMiddle(y, 128) + x; }},
    {256, 129, [](int x, int y) { return FromMiddle(x, 128) + 128 - y; }},
    {256, 129, [](int x, int y) { return FromMiddle(x, 128) + y; }},
    {256, 256, [](int x, int y) { return FromMiddle(x, 128) + FromMiddle(y, 128) + 1; }},
    {256, 256, [](int x, int y) { return FromMiddle(y, 128) - FromMiddle(x, 128) + 128 - (x < 128 && y >= 128); }},
}};

TColor32 Interpolate(TColor32 from, TColor32 to, double fraction) {
    const auto mix = [fraction](int a, int b) { return static_cast<int>(a + (b - a) * fraction); };
    return qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)),
                 mix(qAlpha(from), qAlpha(to)));
}

// Within a pixel of an edge the edge's own colour is taken, or the last stop would show beside the first.
int Wrapped(double coordinate, int length) {
    const int pixel = static_cast<int>(std::floor(coordinate));
    return pixel >= -1 && pixel <= length ? std::clamp(pixel, 0, length - 1) : (pixel % length + length) % length;
}

}  // namespace

TGradientTable GradientTable(std::span<const TColor32> stops, float shift) {
    TGradientTable table;
    for (size_t i = 0; i < table.size(); ++i) {
        const double place = std::clamp(i / 256.0 * shift, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
        const auto stop = std::min(static_cast<size_t>(place), stops.size() - 2);
        table[i] = Interpolate(stops[stop], stops[stop + 1], place - static_cast<double>(stop));
    }
    return table;
}

TBitmap32 GradientPattern(TLvxGradientStyle style, const TGradientTable& table) {
    const TShape& shape = kShapes.at(static_cast<size_t>(style));
    TBitmap32 pattern(shape.Width, shape.Height);
    for (int y = 0; y < shape.Height; ++y) {
        TColor32* row = pattern.ScanLine(y);
        for (int x = 0; x < shape.Width; ++x)
            row[x] = table[shape.Index(x, y)];
    }
    return pattern;
}

TBitmap32 RotatedPattern(const TBitmap32& pattern, float angle) {
    const QTransform turn = RotationAbout(FloatPoint(pattern.Size()) / 2, angle);
    const QRectF bounds = turn.mapRect(QRectF(pattern.BoundsRect()));
    const QTransform back = QTransform::fromTranslate(bounds.left() + 0.5, bounds.top() + 0.5) * turn.inverted();

    TBitmap32 turned(std::max(Round(bounds.width()), 1), std::max(Round(bounds.height()), 1));
    for (int y = 0; y < turned.Height(); ++y) {
        TColor32* row = turned.ScanLine(y);
        for (int x = 0; x < turned.Width(); ++x) {
            const QPointF source = back.map(QPointF(x, y));
            row[x] = pattern.Pixel(Wrapped(source.x(), pattern.Width()), Wrapped(source.y(), pattern.Height()));
        }
    }
    return turned;
}

}  // namespace vidomir
