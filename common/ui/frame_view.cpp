#include "common/ui/frame_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/ui/skin.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

// Qt's opaque format wants 0xFF where a decoder may leave anything.
QImage Opaque(QImage image) {
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

// Scales the four bytes of each pixel independently, so that the alpha byte has no say in the colours.
QImage Scaled(const QImage& frame, QSize size) {
    const QImage pixels = frame.depth() == 32 && frame.format() <= QImage::Format_ARGB32_Premultiplied
                              ? frame
                              : frame.convertToFormat(QImage::Format_RGB32);
    const QImage view(pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(), QImage::Format_RGB32);
    return Opaque(size == view.size() ? view.copy()
                                      : view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QRect ResizePlayer(QSize video, QSize area) {
    if (video.isEmpty())
        return {};
    const double ratio = Round(100.0 * video.width() / video.height()) / 100.0;
    QSize size(Round(area.height() * ratio), area.height());
    if (size.width() > area.width())
        size = QSize(area.width(), Round(area.width() / ratio));
    const QSize margins = area - size;
    return {QPoint(Round(margins.width() / 2.0), Round(margins.height() / 2.0)), size};
}

TFrameView::TFrameView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TFrameView::SetFrame(const QImage& frame) {
    if (frame.cacheKey() == FFrame.cacheKey())
        return;
    FFrame = frame;
    FScaled = {};
    update();
}

void TFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), skin::kStage);
    const QRect place = ResizePlayer(FFrame.size(), size());
    if (FFrame.isNull() || place.isEmpty())
        return;
    if (const QSize pixels = place.size() * devicePixelRatio(); FScaled.size() != pixels)
        FScaled = Scaled(FFrame, pixels);
    painter.drawImage(place, FScaled);
}

void TFrameView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

}  // namespace vidomir
