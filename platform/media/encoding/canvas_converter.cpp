#include "platform/media/encoding/canvas_converter.h"

#include <cstring>
#include <new>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include "platform/media/encoding/yuv.h"
#include "platform/system/bands.h"
#include "platform/system/errors.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kPlanes = 3;
const char* const kScalingError = "Не удалось изменить размер кадра";

QSize EvenSize(QSize size) {
    return {(size.width() + 1) & ~1, (size.height() + 1) & ~1};
}

// Colour is stored for squares of four pixels, so an edge through a square would smear.
QRect EvenRect(const QRectF& rect) {
    const QPoint corner(Round(rect.left()) & ~1, Round(rect.top()) & ~1);
    return {corner, EvenSize({Round(rect.width()), Round(rect.height())})};
}

// All of the rectangle's numbers are even.
void Paste(const AVFrame& part, const QRect& place, AVFrame& frame) {
    const QRect seen = place & QRect(0, 0, frame.width, frame.height);
    for (int plane = 0; plane < kPlanes; ++plane) {
        const int step = plane == 0 ? 1 : 2;
        const auto at = [&](const AVFrame& in, QPoint point) {
            return in.data[plane] + std::ptrdiff_t{point.y() / step} * in.linesize[plane] + point.x() / step;
        };
        av_image_copy_plane(at(frame, seen.topLeft()), frame.linesize[plane],
                            at(part, seen.topLeft() - place.topLeft()), part.linesize[plane], seen.width() / step,
                            seen.height() / step);
    }
}

}  // namespace

TCanvasConverter::TCanvasConverter(const TVideoSetup& setup, QSize canvasSize)
    : FSize(setup.Encoder->width, setup.Encoder->height),
      FFormat(setup.Encoder->pix_fmt),
      FMatrix(setup.Encoder->colorspace),
      FRange(setup.Encoder->color_range),
      FCanvasSize(canvasSize),
      FViewport(setup.Viewport) {}

ffmpeg::TFrame TCanvasConverter::Convert(const TFrameCanvas& canvas) {
    const QImage& picture = canvas.Picture;
    if (!FLastFrame || picture.cacheKey() != FLastPicture || canvas.Place != FLastPlace) {
        const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
        FLastFrame = Render(direct ? picture : picture.convertToFormat(QImage::Format_RGB32),
                            canvas.Place.isNull() ? picture.rect() : canvas.Place);
        FLastFrame->format = FFormat;
        FLastPicture = picture.cacheKey();
        FLastPlace = canvas.Place;
    }
    ffmpeg::TFrame frame = ffmpeg::NewFrame();
    ffmpeg::Check(av_frame_ref(frame.get(), FLastFrame.get()), "Недостаточно памяти для кадра");
    return frame;
}

ffmpeg::TFrame TCanvasConverter::Render(const QImage& picture, const QRect& place) {
    const QRect whole({0, 0}, FSize);
    const QRect target = EvenRect(InFrame(place));
    if (picture.isNull() || target.isEmpty() || !target.intersects(whole))
        return NewBlackFrame();

    ffmpeg::TFrame part = target.size() == EvenSize(picture.size()) ? Converted(picture, AV_PIX_FMT_YUV420P)
                                                                    : Scaled(picture, target.size());
    if (target == whole)
        return part;
    ffmpeg::TFrame frame = NewBlackFrame();
    Paste(*part, target, *frame);
    return frame;
}

ffmpeg::TFrame TCanvasConverter::Scaled(const QImage& picture, QSize size) {
    // Halving the colour first is quicker, and loses nothing that a smaller frame could show.
    const bool halve = picture.width() >= size.width() && picture.size() == EvenSize(picture.size());
    const AVPixelFormat format = halve ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;
    const ffmpeg::TFrame source = Converted(picture, format);
    const TScaling scaling{QSize(source->width, source->height), format, size};
    if (!FScaler || scaling != FScaling) {
        FScaler = NewScaler(scaling);
        FScaling = scaling;
    }
    ffmpeg::TFrame frame = NewPlanes(size, AV_PIX_FMT_YUV420P);
    ffmpeg::Check(sws_scale_frame(FScaler.get(), frame.get(), source.get()), kScalingError);
    return frame;
}

ffmpeg::TScaler TCanvasConverter::NewScaler(const TScaling& scaling) {
    ffmpeg::TScaler scaler(sws_alloc_context());
    if (!scaler)
        throw std::bad_alloc();
    const std::pair<const char*, int64_t> options[] = {
        {"srcw", scaling.From.width()},
        {"srch", scaling.From.height()},
        {"src_format", scaling.Format},
        {"dstw", scaling.To.width()},
        {"dsth", scaling.To.height()},
        {"dst_format", AV_PIX_FMT_YUV420P},
        // The filter widens with the reduction, so every pixel of small print has its share in the result. Its
        // quick rounding is at most one step off, which nobody sees, and leaves the reading of the recording more
        // room, as do the threads, each of which scales a band of the frame.
        {"sws_flags", SWS_BICUBIC},
        {"threads", BandThreads()},
    };
    for (const auto& [name, value] : options)
        ffmpeg::Check(av_opt_set_int(scaler.get(), name, value, 0), kScalingError);
    ffmpeg::Check(sws_init_context(scaler.get(), nullptr, nullptr), kScalingError);
    return scaler;
}

ffmpeg::TFrame TCanvasConverter::Converted(const QImage& picture, AVPixelFormat format) const {
    ffmpeg::TFrame frame = NewPlanes(format == AV_PIX_FMT_YUV444P ? picture.size() : EvenSize(picture.size()), format);
    ConvertToYuv(picture, *frame);
    return frame;
}

ffmpeg::TFrame TCanvasConverter::NewPlanes(QSize size, AVPixelFormat format) const {
    ffmpeg::TFrame frame = ffmpeg::NewFrame();
    frame->width = size.width();
    frame->height = size.height();
    frame->format = format;
    frame->colorspace = FMatrix;
    frame->color_range = FRange;
    ffmpeg::Check(av_frame_get_buffer(frame.get(), 0), "Недостаточно памяти для кадра");
    return frame;
}

ffmpeg::TFrame TCanvasConverter::NewBlackFrame() const {
    ffmpeg::TFrame frame = NewPlanes(FSize, AV_PIX_FMT_YUV420P);
    const auto fill = [&](int plane, int rows, int value) {
        std::memset(frame->data[plane], value, std::size_t(frame->linesize[plane]) * rows);
    };
    fill(0, FSize.height(), FRange == AVCOL_RANGE_JPEG ? 0 : 16);
    fill(1, FSize.height() / 2, 128);
    fill(2, FSize.height() / 2, 128);
    return frame;
}

QRectF TCanvasConverter::InFrame(const QRect& place) const {
    const double across = FViewport.width() / FCanvasSize.width();
    const double down = FViewport.height() / FCanvasSize.height();
    return {FViewport.left() + place.left() * across, FViewport.top() + place.top() * down, place.width() * across,
            place.height() * down};
}

}  // namespace vidomir
