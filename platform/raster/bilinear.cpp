#include "platform/raster/bilinear.h"

#include <algorithm>
#include <vector>

namespace vidomir {
namespace {

// Premultiplied, with a margin of one pixel before and two after each axis, so that no sample needs a bounds check.
std::vector<QRgb> Padded(const QImage& picture, TPixelAccessMode edge) {
    const int width = picture.width();
    const size_t stride = width + 3;
    const bool repeat = edge == TPixelAccessMode::pamSafe;
    std::vector<QRgb> pixels(stride * (picture.height() + 3));
    for (int y = repeat ? -1 : 0; y < picture.height() + repeat; ++y) {
        const auto* source =
            reinterpret_cast<const QRgb*>(picture.constScanLine(std::clamp(y, 0, picture.height() - 1)));
        QRgb* row = &pixels[(y + 1) * stride + 1];
        std::transform(source, source + width, row, [](QRgb pixel) { return qPremultiply(pixel); });
        if (repeat) {
            row[-1] = row[0];
            row[width] = row[width - 1];
        }
    }
    return pixels;
}

// The four channels 16 bits apart, where one multiplication weights them all.
quint64 Spread(QRgb pixel) {
    return (pixel | quint64{pixel} << 24) & 0x00FF00FF00FF00FF;
}

// `weight` is the share of `to`, out of 256.
quint64 Between(quint64 from, quint64 to, quint32 weight) {
    return (from * (256 - weight) + to * weight + 0x0080008000800080) >> 8 & 0x00FF00FF00FF00FF;
}

}  // namespace

QImage SampleBilinear(const QImage& picture, const QTransform& transform, const QRect& area, TPixelAccessMode edge) {
    QImage result(area.size(), QImage::Format_ARGB32);
    const std::vector<QRgb> pixels = Padded(picture, edge);
    const size_t stride = picture.width() + 3;
    // From the centre of a result pixel to 256ths of a padded one.
    const QTransform back = QTransform::fromTranslate(area.left() + 0.5, area.top() + 0.5) * transform.inverted() *
                            QTransform(256, 0, 0, 256, 128.5, 128.5);
    const auto bounded = [](double place, double last) {
        return static_cast<qint64>(place > 0 ? std::min(place, last) : 0);
    };
    const double lastX = (picture.width() + 1) * 256.0;
    const double lastY = (picture.height() + 1) * 256.0;
    const bool affine = back.isAffine();

    for (int y = 0, width = result.width(); y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const QPointF start = back.map(QPointF(0, y));
        for (int x = 0; x < width; ++x) {
            const QPointF place = affine ? start + QPointF(back.m11(), back.m12()) * x : back.map(QPointF(x, y));
            const qint64 u = bounded(place.x(), lastX);
            const qint64 v = bounded(place.y(), lastY);
            const QRgb* near = &pixels[(v >> 8) * stride + (u >> 8)];
            const quint64 mixed = Between(Between(Spread(near[0]), Spread(near[1]), u & 255),
                                          Between(Spread(near[stride]), Spread(near[stride + 1]), u & 255), v & 255);
            row[x] = qUnpremultiply(static_cast<QRgb>(mixed | mixed >> 24));
        }
    }
    return result;
}

}  // namespace vidomir
