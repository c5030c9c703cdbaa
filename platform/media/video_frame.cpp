#include "platform/media/video_frame.h"

#include <atomic>

#include "platform/media/ffmpeg.h"

namespace vidomir {

void TVideoFrame::TFree::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

AVFrame& TVideoFrame::Blank() {
    if (!FFrame)
        FFrame.reset(ffmpeg::NewFrame().release());
    av_frame_unref(FFrame.get());
    return *FFrame;
}

TVideoFrame& TVideoFrame::operator=(const TVideoFrame& other) {
    if (other.PictureId() == PictureId())
        return *this;
    if (other.Empty() || av_frame_ref(&Blank(), other.FFrame.get()) < 0)
        FFrame.reset();
    FPictureId = other.FPictureId;
    if (Empty() != other.Empty())
        throw std::bad_alloc();
    return *this;
}

void TVideoFrame::Adopt(AVFrame& decoded) {
    static std::atomic<quint64> lastPictureId = 0;
    av_frame_move_ref(&Blank(), &decoded);
    FPictureId = ++lastPictureId;
}

QSize TVideoFrame::Size() const {
    return FFrame ? QSize(FFrame->width, FFrame->height) : QSize(0, 0);
}

const uchar* TVideoFrame::ScanLine(int y) const {
    return FFrame->data[0] + static_cast<ptrdiff_t>(y) * BytesPerLine();
}

int TVideoFrame::BytesPerLine() const {
    return FFrame ? FFrame->linesize[0] : 0;
}

void TVideoFrame::CopyTo(QImage& target, QImage::Format format) const {
    const QSize size = Size();
    if (target.size() != size || target.format() != format || !target.isDetached())
        target = QImage(size, format);
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        const auto* __restrict from = reinterpret_cast<const QRgb*>(ScanLine(y));
        auto* __restrict to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | 0xFF000000;
    }
}

QImage TVideoFrame::ToImage(QImage::Format format) const {
    QImage image;
    CopyTo(image, format);
    return image;
}

}  // namespace vidomir
