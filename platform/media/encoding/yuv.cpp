#include "platform/media/encoding/yuv.h"

#include <algorithm>

#include "platform/system/bands.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kFractionBits = 14;

// One plane's value from red, green and blue, in fixed point.
struct TWeights {
    int Red, Green, Blue, Offset;

    // The channels are sums over 2^extraBits pixels.
    uint8_t Apply(int red, int green, int blue, int extraBits) const {
        const int sum = Red * red + Green * green + Blue * blue + (Offset << extraBits);
        return static_cast<uint8_t>(std::min(sum >> (kFractionBits + extraBits), 255));
    }
};

struct TMatrix {
    TWeights Y, U, V;
};

TMatrix MatrixOf(const AVFrame& frame) {
    const bool bt709 = frame.colorspace == AVCOL_SPC_BT709;
    const double red = bt709 ? 0.2126 : 0.299;
    const double blue = bt709 ? 0.0722 : 0.114;
    const double green = 1 - red - blue;
    const bool full = frame.color_range == AVCOL_RANGE_JPEG;
    const double luma = full ? 1 : 219.0 / 255;
    const double chroma = full ? 1 : 224.0 / 255;

    const auto weights = [](double r, double g, double b, double scale, int base) {
        const auto fixed = [](double value) { return Round(value * (1 << kFractionBits)); };
        return TWeights{fixed(r * scale), fixed(g * scale), fixed(b * scale), fixed(base + 0.5)};
    };
    return {weights(red, green, blue, luma, full ? 0 : 16),
            weights(-red, -green, 1 - blue, chroma / (2 * (1 - blue)), 128),
            weights(1 - red, -green, -blue, chroma / (2 * (1 - red)), 128)};
}

// The loops below are written for the compiler's vectoriser, and inlined into a variant for each processor.

[[gnu::always_inline]] inline void FullRow(const QRgb* pixels, int count, TWeights weights, uint8_t* __restrict out) {
    for (int x = 0; x < count; ++x)
        out[x] = weights.Apply(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]), 0);
}

[[gnu::always_inline]] inline void HalfRow(const QRgb* upper, const QRgb* lower, int count, const TMatrix matrix,
                                           uint8_t* __restrict u, uint8_t* __restrict v) {
    constexpr QRgb kRedBlue = 0x00FF00FF;
    constexpr QRgb kGreen = 0x0000FF00;
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        const QRgb a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
        const QRgb redBlue = (a & kRedBlue) + (b & kRedBlue) + (c & kRedBlue) + (d & kRedBlue);
        const int red = static_cast<int>(redBlue >> 16);
        const int blue = static_cast<int>(redBlue & 0xFFFF);
        const int green = static_cast<int>(((a & kGreen) + (b & kGreen) + (c & kGreen) + (d & kGreen)) >> 8);
        u[x] = matrix.U.Apply(red, green, blue, 2);
        v[x] = matrix.V.Apply(red, green, blue, 2);
    }
}

[[gnu::always_inline]] inline void Convert(const QImage& picture, AVFrame& frame, int top, int bottom) {
    const TMatrix matrix = MatrixOf(frame);
    const int width = picture.width();
    const auto source = [&](int y) {
        return reinterpret_cast<const QRgb*>(picture.constScanLine(std::min(y, picture.height() - 1)));
    };
    const auto row = [&](int plane, int y) { return frame.data[plane] + std::ptrdiff_t{y} * frame.linesize[plane]; };

    for (int y = top; y < bottom; ++y) {
        FullRow(source(y), width, matrix.Y, row(0, y));
        row(0, y)[frame.width - 1] = row(0, y)[width - 1];
        if (frame.format == AV_PIX_FMT_YUV444P) {
            FullRow(source(y), width, matrix.U, row(1, y));
            FullRow(source(y), width, matrix.V, row(2, y));
        } else if (y % 2 == 1) {
            uint8_t* u = row(1, y / 2);
            uint8_t* v = row(2, y / 2);
            HalfRow(source(y - 1), source(y), width / 2, matrix, u, v);
            if (width % 2 == 1) {
                const QRgb upper[] = {source(y - 1)[width - 1], source(y - 1)[width - 1]};
                const QRgb lower[] = {source(y)[width - 1], source(y)[width - 1]};
                HalfRow(upper, lower, 1, matrix, u + width / 2, v + width / 2);
            }
        }
    }
}

#ifdef __x86_64__
[[gnu::target("avx2")]] void ConvertWithAvx2(const QImage& picture, AVFrame& frame, int top, int bottom) {
    Convert(picture, frame, top, bottom);
}
#endif

// Rows from top to bottom; the colour planes' rows from top / 2, so top is even.
void ConvertRows(const QImage& picture, AVFrame& frame, int top, int bottom) {
#ifdef __x86_64__
    if (__builtin_cpu_supports("avx2"))
        return ConvertWithAvx2(picture, frame, top, bottom);
#endif
    Convert(picture, frame, top, bottom);
}

}  // namespace

void ConvertToYuv(const QImage& picture, AVFrame& frame) {
    InBands(frame.height, 2, [&](int top, int bottom) { ConvertRows(picture, frame, top, bottom); });
}

}  // namespace vidomir
