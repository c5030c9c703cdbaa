#include "export/ui/canvas_helpers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "export/presets/device_presets.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

Qt::Alignment ToQt(TAlignment horizontal, TAlignment vertical) {
    constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter};
    return kHorizontal[static_cast<int>(horizontal)] | kVertical[static_cast<int>(vertical)];
}

}  // namespace

void DrawTextAligned(QPainter& painter, const QString& text, const QRect& rect, TAlignment horizontal,
                     TAlignment vertical, bool wordWrap) {
    const QRect area = rect.adjusted(2, 2, -2, -2);
    const int flags = ToQt(horizontal, vertical).toInt() | Qt::TextDontClip;
    if (wordWrap)
        painter.drawText(area, flags | Qt::TextWordWrap, text);
    else
        painter.drawText(area, flags | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
}

void DrawGraphicAligned(QPainter& painter, const QRect& rect, const QPixmap& graphic, TAlignment horizontal,
                        TAlignment vertical) {
    const QSize size = graphic.deviceIndependentSize().toSize();
    painter.drawPixmap(
        QStyle::alignedRect(Qt::LeftToRight, ToQt(horizontal, vertical), size, rect.adjusted(2, 0, -2, 0)), graphic);
}

QPixmap FittedIcon(const QImage& icon, int side, const QWidget& widget) {
    if (icon.isNull())
        return {};
    const int pixels = Round(side * widget.devicePixelRatio());
    QPixmap fitted = QPixmap::fromImage(icon.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    fitted.setDevicePixelRatio(widget.devicePixelRatio());
    return fitted;
}

void SetIconTo(const TDevicePresets& device, QWidget& target, bool smallSize) {
    const int side = smallSize ? 41 : 60;
    const QPixmap icon = FittedIcon(device.IconImage, side, target);
    if (auto* button = qobject_cast<QAbstractButton*>(&target)) {
        button->setText(device.ShortName);
        button->setIcon(icon);
        button->setIconSize({side, side});
    } else if (auto* label = qobject_cast<QLabel*>(&target)) {
        label->setPixmap(icon);
    }
}

}  // namespace vidomir
