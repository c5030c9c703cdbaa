#include "platform/raster/shadows.h"

#include <utility>
#include <vector>

#include "platform/raster/drawing.h"

namespace vidomir {
namespace {

// One byte for each pixel, row by row.
struct TPlane {
    int Width;
    int Height;
    std::vector<uchar> Values = std::vector<uchar>(size_t(Width) * Height);

    uchar* Row(int y) { return Values.data() + size_t(y) * Width; }
    const uchar* Row(int y) const { return Values.data() + size_t(y) * Width; }
};

TPlane ShiftedAlpha(const TBitmap32& bitmap, QPoint offset) {
    TPlane plane{bitmap.Width(), bitmap.Height()};
    const QRect covered = bitmap.BoundsRect().translated(offset) & bitmap.BoundsRect();
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        const TColor32* source = bitmap.ScanLine(y - offset.y());
        uchar* row = plane.Row(y);
        for (int x = covered.left(); x <= covered.right(); ++x)
            row[x] = qAlpha(source[x - offset.x()]);
    }
    return plane;
}

// A running mean down the columns. The two rows just beyond its whole part count by the radius's fraction,
// so that a small blur grows smoothly.
TPlane BoxBlurColumns(const TPlane& plane, float radius) {
    const int whole = static_cast<int>(radius);
    const float fraction = radius - whole;
    const float weight = 1 / (2 * radius + 1);
    const int width = plane.Width;
    const std::vector<uchar> nothing(width);
    const auto row = [&](int y) { return y >= 0 && y < plane.Height ? plane.Row(y) : nothing.data(); };

    std::vector<int> sums(width);
    for (int y = 0; y <= std::min(whole, plane.Height - 1); ++y)
        std::transform(sums.begin(), sums.end(), row(y), sums.begin(), std::plus());

    TPlane blurred{width, plane.Height};
    for (int y = 0; y < plane.Height; ++y) {
        const uchar* above = row(y - whole - 1);
        const uchar* first = row(y - whole);
        const uchar* below = row(y + whole + 1);
        uchar* target = blurred.Row(y);
        int* sum = sums.data();
        for (int x = 0; x < width; ++x) {
            target[x] = static_cast<uchar>((sum[x] + fraction * (above[x] + below[x])) * weight + 0.5f);
            sum[x] += below[x] - first[x];
        }
    }
    return blurred;
}

TPlane Transposed(const TPlane& plane) {
    TPlane turned{plane.Height, plane.Width};
    for (int y = 0; y < turned.Height; ++y) {
        const uchar* column = plane.Values.data() + y;
        uchar* row = turned.Row(y);
        for (int x = 0, count = turned.Width; x < count; ++x)
            row[x] = column[size_t(x) * plane.Width];
    }
    return turned;
}

// Three box blurs along each axis are close to a Gaussian one, and take the same time for any radius.
TPlane ShadowPlane(const TBitmap32& bitmap, const TShadow& shadow) {
    constexpr int kPasses = 3;
    TPlane plane = ShiftedAlpha(bitmap, shadow.Offset);
    for (int axis = 0; axis < 2 && shadow.Radius > 0; ++axis) {
        for (int pass = 0; pass < kPasses; ++pass)
            plane = BoxBlurColumns(plane, shadow.Radius / kPasses);
        plane = Transposed(plane);
    }
    return plane;
}

// `from` with `share` / 255 of `to` mixed in.
TColor32 Mix(TColor32 from, TColor32 to, int share, int alpha) {
    const auto mix = [share](int a, int b) { return (a * (255 - share) + b * share + 127) / 255; };
    return qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)), alpha);
}

// Replaces each pixel by shade(pixel, the shadow's density there).
template <typename TShade>
void Shade(TBitmap32& bitmap, const TShadow& shadow, TShade shade) {
    if (bitmap.Empty())
        return;
    const TPlane plane = ShadowPlane(bitmap, shadow);
    for (int y = 0; y < plane.Height; ++y) {
        TColor32* row = bitmap.ScanLine(y);
        std::transform(row, row + plane.Width, plane.Row(y), row, shade);
    }
}

// The content and its shadow, in the content's coordinates, widened to the content's proportions.
QRectF RoomForShadow(QSize content, const TShadow& shadow) {
    const QRectF bounds(QPointF(), content);
    const double reach = std::ceil(shadow.Radius);
    const QRectF needed = bounds | bounds.translated(shadow.Offset).adjusted(-reach, -reach, reach, reach);
    QRectF room(QPointF(), bounds.size().scaled(needed.size(), Qt::KeepAspectRatioByExpanding));
    room.moveCenter(needed.center());
    return room;
}

}  // namespace

void AddSoftShadow(TBitmap32& bitmap, const TShadow& shadow) {
    Shade(bitmap, shadow, [&](TColor32 pixel, int density) {
        const int own = qAlpha(pixel);
        if (own == 255)
            return pixel;
        const int alpha = own + (density * shadow.IntensityPercent * (255 - own) + 255 * 50) / (255 * 100);
        return own == 0 ? WithAlpha(shadow.Color, alpha) : Mix(shadow.Color, pixel, own * 255 / alpha, alpha);
    });
}

void AddSoftShadowAround(TBitmap32& bitmap, const TShadow& shadow) {
    if (bitmap.Empty())
        return;
    const QRectF room = RoomForShadow(bitmap.Size(), shadow);
    const double allowedPixels = std::max<double>(PixelCount(bitmap.Size()), 2000 * 2000);
    const double zoom = std::min(std::sqrt(allowedPixels / (room.width() * room.height())), 1.0);

    TBitmap32 content = bitmap;
    content.SetDrawMode(TDrawMode::dmOpaque);
    content.SetResampler(TResampler::TDraftResampler);
    const QRect place((-room.topLeft() * zoom).toPoint(), content.Size() * zoom);
    bitmap.SetSize(Round(room.width() * zoom), Round(room.height() * zoom));
    bitmap.Draw(place, content);

    TShadow scaled = shadow;
    scaled.Offset *= zoom;
    scaled.Radius *= static_cast<float>(zoom);
    AddSoftShadow(bitmap, scaled);
}

void AddInnerShadow(TBitmap32& bitmap, const TShadow& shadow) {
    Shade(bitmap, shadow, [&](TColor32 pixel, int light) {
        return Mix(pixel, shadow.Color, (255 - light) * shadow.IntensityPercent / 100, qAlpha(pixel));
    });
}

}  // namespace vidomir
