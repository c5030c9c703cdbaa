#include "platform/raster/bitmap32.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/raster/bilinear.h"

namespace vidomir {
namespace {

// The colours weighted `weight` to 255 - `weight`, two channels at a time; the alpha byte is left 0.
TColor32 Mix(TColor32 top, TColor32 bottom, quint32 weight) {
    const auto mixPair = [weight](quint32 a, quint32 b) {
        const quint32 sum = (a & 0x00FF00FF) * weight + (b & 0x00FF00FF) * (255 - weight) + 0x00800080;
        return ((sum + ((sum >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    };
    return mixPair(top, bottom) | (mixPair(top >> 8, bottom >> 8) & 0xFF) << 8;
}

quint32 Scale(quint32 value, quint32 by) {
    return (value * by + 127) / 255;
}

void BlendPixels(TColor32* target, const TColor32* source, int count, quint32 masterAlpha, TCombineMode mode) {
    for (int x = 0; x < count; ++x) {
        const quint32 alpha = Scale(qAlpha(source[x]), masterAlpha);
        if (alpha == 255) {
            target[x] = source[x];
        } else if (alpha != 0 && mode == TCombineMode::cmMerge && qAlpha(target[x]) == 0) {
            target[x] = (source[x] & 0x00FFFFFF) | alpha << 24;
        } else if (alpha != 0) {
            const quint32 joint = alpha + Scale(qAlpha(target[x]), 255 - alpha);
            const quint32 weight = mode == TCombineMode::cmMerge ? (alpha * 255 + joint / 2) / joint : alpha;
            target[x] = Mix(source[x], target[x], weight) | joint << 24;
        }
    }
}

// Four pixels, and the same bits as eight 16-bit numbers. The compiler maps them to the machine's vectors.
using TFourPixels = quint32 __attribute__((vector_size(16)));
using TEightWords = quint16 __attribute__((vector_size(16)));

TFourPixels LoadFour(const TColor32* pixels) {
    TFourPixels four;
    std::memcpy(&four, pixels, sizeof(four));
    return four;
}

bool AllOpaque(TFourPixels pixels) {
    const auto halves = std::bit_cast<std::array<quint64, 2>>(pixels | 0x00FFFFFF);
    return (halves[0] & halves[1]) == ~quint64{0};
}

TEightWords DivideBy255(TEightWords value) {
    value += 0x80;
    return (value + (value >> 8)) >> 8;
}

// What BlendPixels makes of an opaque target, in either mode.
TFourPixels BlendOverOpaque(TFourPixels source, TFourPixels target, quint16 masterAlpha) {
    const auto words = [](TFourPixels pixels) { return std::bit_cast<TEightWords>(pixels); };
    const TEightWords weight = DivideBy255(words(source >> 24 | source >> 24 << 16) * masterAlpha);
    const auto mix = [&](TEightWords top, TEightWords bottom) {
        return DivideBy255(top * weight + bottom * (255 - weight));
    };
    const TEightWords blueAndRed = mix(words(source) & 0xFF, words(target) & 0xFF);
    const TEightWords greenAndAlpha = mix(words(source) >> 8, words(target) >> 8);
    return std::bit_cast<TFourPixels>(blueAndRed | greenAndAlpha << 8) | 0xFF000000;
}

// Repainting the editor's view is mostly this, over an opaque page.
void BlendRow(TColor32* target, const TColor32* source, int count, quint16 masterAlpha, TCombineMode mode) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        TFourPixels pixels = LoadFour(source + x);
        if (masterAlpha != 255 || !AllOpaque(pixels)) {
            const TFourPixels below = LoadFour(target + x);
            if (!AllOpaque(below)) {
                BlendPixels(target + x, source + x, 4, masterAlpha, mode);
                continue;
            }
            pixels = BlendOverOpaque(pixels, below, masterAlpha);
        }
        std::memcpy(target + x, &pixels, sizeof(pixels));
    }
    BlendPixels(target + x, source + x, count - x, masterAlpha, mode);
}

// The part `wanted` of the image as it is when stretched to `size`.
QImage Stretch(const QImage& image, QSize size, const QRect& wanted, bool smooth) {
    // Only a picture of about a video frame's size is worth the threads that Qt's scaling starts.
    const bool small = 1.0 * wanted.width() * wanted.height() < 500'000;
    if (smooth && small && size.width() >= image.width() && size.height() >= image.height()) {
        const auto zoom =
            QTransform::fromScale(1.0 * size.width() / image.width(), 1.0 * size.height() / image.height());
        return SampleBilinear(image, zoom, wanted, TPixelAccessMode::pamSafe);
    }
    const bool enlarges = size.width() > image.width() || size.height() > image.height();
    const bool mostlyHidden = 1.0 * size.width() * size.height() > 4.0 * wanted.width() * wanted.height();
    if (enlarges && mostlyHidden) {
        // The whole of a far-zoomed picture might not fit in memory.
        QImage part(wanted.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(0);
        QPainter painter(&part);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(QRectF(-wanted.topLeft(), size), image);
        painter.end();
        return part.convertToFormat(QImage::Format_ARGB32);
    }
    // Qt scales smoothly on premultiplied pixels, so transparent ones do not darken an edge.
    QImage whole =
        image.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    return (wanted == whole.rect() ? std::move(whole) : whole.copy(wanted)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TBitmap32::TBitmap32(int width, int height, TColor32 fill) : FImage(width, height, QImage::Format_ARGB32) {
    FImage.fill(fill);
    ResetClipRect();
}

TBitmap32::TBitmap32(const QImage& image) {
    SetImage(image);
}

void TBitmap32::SetSize(int width, int height) {
    SetImage(TBitmap32(width, height).FImage);
}

void TBitmap32::SetImage(const QImage& image) {
    FImage = image.convertToFormat(QImage::Format_ARGB32);
    ResetClipRect();
}

void TBitmap32::SetMasterAlpha(int alpha) {
    FMasterAlpha = std::clamp(alpha, 0, 255);
}

void TBitmap32::Clear(TColor32 color) {
    const QRect area = FClipRect & BoundsRect();
    if (area == BoundsRect())
        return FImage.fill(color);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(ScanLine(y) + area.left(), area.width(), color);
}

void TBitmap32::Draw(int x, int y, const TBitmap32& source) {
    // The copy keeps the source's pixels apart when a bitmap is drawn onto itself.
    Combine({x, y}, QImage(source.FImage), source);
}

void TBitmap32::Draw(const QRect& target, const TBitmap32& source) {
    Draw(target, source.BoundsRect(), source);
}

void TBitmap32::Draw(const QRect& target, const QRect& sourceRect, const TBitmap32& source) {
    const QRect visible = target & FClipRect;
    if (target.isEmpty() || visible.isEmpty() || sourceRect.isEmpty() || source.Empty())
        return;
    const QImage part = sourceRect == source.BoundsRect() ? source.FImage : source.FImage.copy(sourceRect);
    if (part.size() == target.size()) {
        Combine(target.topLeft(), part, source);
        return;
    }
    const bool smooth = source.FResampler != TResampler::TNearestResampler;
    Combine(visible.topLeft(), Stretch(part, target.size(), visible.translated(-target.topLeft()), smooth), source);
}

void TBitmap32::Combine(QPoint at, const QImage& pixels, const TBitmap32& source) {
    const QRect area = QRect(at, pixels.size()) & FClipRect & BoundsRect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const TColor32*>(pixels.constScanLine(y - at.y())) + (area.left() - at.x());
        TColor32* to = ScanLine(y) + area.left();
        if (source.FDrawMode == TDrawMode::dmOpaque)
            std::memcpy(to, from, area.width() * sizeof(TColor32));
        else
            BlendRow(to, from, area.width(), source.FMasterAlpha, source.FCombineMode);
    }
}

}  // namespace vidomir
