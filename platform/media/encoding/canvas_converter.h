// Makes the encoder's frames of an input's canvases.
#pragma once

#include "platform/media/encoding/video_setup.h"

namespace vidomir {

class TCanvasConverter {
public:
    TCanvasConverter(const TVideoSetup& setup, QSize canvasSize);

    // A canvas that is the same as the last one costs nothing: its frame shares the last one's pixels.
    ffmpeg::TFrame Convert(const TFrameCanvas& canvas);

private:
    struct TScaling {
        QSize From;
        AVPixelFormat Format = AV_PIX_FMT_NONE;
        QSize To;
        bool operator==(const TScaling&) const = default;
    };

    ffmpeg::TFrame Render(const QImage& picture, const QRect& place);
    ffmpeg::TFrame Scaled(const QImage& picture, QSize size);
    static ffmpeg::TScaler NewScaler(const TScaling& scaling);
    ffmpeg::TFrame Converted(const QImage& picture, AVPixelFormat format) const;
    ffmpeg::TFrame NewPlanes(QSize size, AVPixelFormat format) const;
    ffmpeg::TFrame NewBlackFrame() const;
    QRectF InFrame(const QRect& place) const;

    const QSize FSize;
    const AVPixelFormat FFormat;
    const AVColorSpace FMatrix;
    const AVColorRange FRange;
    const QSize FCanvasSize;
    const QRectF FViewport;

    ffmpeg::TScaler FScaler;
    TScaling FScaling;
    ffmpeg::TFrame FLastFrame;
    qint64 FLastPicture = 0;
    QRect FLastPlace;
};

}  // namespace vidomir
