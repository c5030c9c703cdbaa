#include "platform/media/bgr_converter.h"

#include <cstring>

namespace vidomir::ffmpeg {
namespace {

// The scaler's vector code works on whole blocks of this many bytes.
constexpr int kAlignment = 64;

void UseColorsOf(const AVFrame& frame, SwsContext& scaler) {
    constexpr int kUnchanged = 1 << 16;
    const int* matrix = sws_getCoefficients(frame.colorspace);
    sws_setColorspaceDetails(&scaler, matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, kUnchanged,
                             kUnchanged);
}

}  // namespace

TBgrConverter::TBgrConverter(QSize size)
    : FSize(size),
      FBytesPerLine(FFALIGN(size.width() * 4, kAlignment)),
      FPool(av_buffer_pool_init(BufferSize() + kAlignment, av_buffer_allocz)) {}

bool TBgrConverter::Convert(AVFrame& frame) {
    const auto format = static_cast<AVPixelFormat>(frame.format);
    if (QSize(frame.width, frame.height) == FSize && (format == AV_PIX_FMT_BGR0 || format == AV_PIX_FMT_BGRA)) {
        frame.format = AV_PIX_FMT_BGR0;
        return true;
    }
    FScaler.reset(sws_getCachedContext(FScaler.release(), frame.width, frame.height, format, FSize.width(),
                                       FSize.height(), AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!FScaler)
        return false;
    UseColorsOf(frame, *FScaler);
    GiveBuffer(*FConverted);
    sws_scale(FScaler.get(), frame.data, frame.linesize, 0, frame.height, FConverted->data, FConverted->linesize);
    av_frame_unref(&frame);
    av_frame_move_ref(&frame, FConverted.get());
    return true;
}

void TBgrConverter::MakeBlack(AVFrame& frame) {
    GiveBuffer(frame);
    std::memset(frame.data[0], 0, BufferSize());
}

void TBgrConverter::GiveBuffer(AVFrame& frame) {
    av_frame_unref(&frame);
    frame.buf[0] = FPool ? av_buffer_pool_get(FPool.get()) : nullptr;
    if (!frame.buf[0])
        throw std::bad_alloc();
    frame.format = AV_PIX_FMT_BGR0;
    frame.width = FSize.width();
    frame.height = FSize.height();
    frame.data[0] = frame.buf[0]->data;
    frame.linesize[0] = FBytesPerLine;
}

}  // namespace vidomir::ffmpeg
