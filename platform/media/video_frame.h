// A decoded picture that is passed on without copying its pixels.
#pragma once

#include <QImage>
#include <memory>

struct AVFrame;

namespace vidomir {

// 32 bits a pixel, in the byte order blue, green, red, unused. The pixels never change. A copy shares them,
// may go to another thread and may outlive its source.
class TVideoFrame {
public:
    TVideoFrame() = default;
    TVideoFrame(const TVideoFrame& other) { *this = other; }
    TVideoFrame& operator=(const TVideoFrame& other);
    TVideoFrame(TVideoFrame&&) noexcept = default;
    TVideoFrame& operator=(TVideoFrame&&) noexcept = default;

    bool Empty() const { return !FFrame; }
    // Two frames with the same number hold the same pixels, so whatever was made of one serves for the other.
    // It stays the same for as long as the recorded screen does. 0 for the empty frame.
    quint64 PictureId() const { return FFrame ? FPictureId : 0; }

    QSize Size() const;
    // Row 0 is the top one. The unused byte has no defined value.
    const uchar* ScanLine(int y) const;
    // From one row to the one below it: negative for a decoder that works from the bottom up.
    int BytesPerLine() const;

    // An opaque copy, as Format_RGB32 or Format_ARGB32. The target's memory is used again when it is of the
    // right size and format and is not shared.
    void CopyTo(QImage& target, QImage::Format format = QImage::Format_RGB32) const;
    QImage ToImage(QImage::Format format = QImage::Format_RGB32) const;

    // For platform/ only. The frame is in AV_PIX_FMT_BGR0.
    const AVFrame* Native() const { return FFrame.get(); }
    // Takes over the decoded frame's pixels and leaves it blank.
    void Adopt(AVFrame& decoded);

private:
    struct TFree {
        void operator()(AVFrame* frame) const;
    };

    AVFrame& Blank();

    std::unique_ptr<AVFrame, TFree> FFrame;
    quint64 FPictureId = 0;
};

}  // namespace vidomir
