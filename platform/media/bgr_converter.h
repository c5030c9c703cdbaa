// Brings decoded pictures of any format to the one that TVideoFrame holds. For platform/ only.
#pragma once

#include <QSize>

#include "platform/media/ffmpeg.h"

namespace vidomir::ffmpeg {

class TBgrConverter {
public:
    explicit TBgrConverter(QSize size);

    // Replaces the frame's content by AV_PIX_FMT_BGR0 of the converter's size. A screen codec's frames are
    // that already and are not touched. False when there is no way from the frame's format.
    bool Convert(AVFrame& frame);
    void MakeBlack(AVFrame& frame);

private:
    void GiveBuffer(AVFrame& frame);
    size_t BufferSize() const { return static_cast<size_t>(FBytesPerLine) * FSize.height(); }

    QSize FSize;
    int FBytesPerLine;
    THandle<AVBufferPool, av_buffer_pool_uninit> FPool;
    TScaler FScaler;
    TFrame FConverted = NewFrame();
};

}  // namespace vidomir::ffmpeg
