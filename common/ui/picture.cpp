#include "common/ui/picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include "common/ui/skin.h"

namespace vidomir {

TPicture::TPicture(const QPixmap& pixmap) : FIcon(pixmap), FSize(pixmap.deviceIndependentSize().toSize()) {}

TPicture::TPicture(const QString& iconName) {
    if (iconName.isEmpty())
        return;
    FIcon = Icon(iconName);
    FSize = QSvgRenderer(":/icons/" + iconName + ".svg").defaultSize().expandedTo({0, 0});
}

TPicture TPicture::Tinted(const QColor& color) const {
    TPicture tinted = *this;
    tinted.FTint = color;
    return tinted;
}

void TPicture::Draw(QPainter& painter, const QRect& target) const {
    if (Empty() || target.isEmpty())
        return;
    QPixmap pixmap = FIcon.pixmap(FSize, painter.device()->devicePixelRatio());
    if (FTint.isValid()) {
        QPainter tinter(&pixmap);
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(pixmap.rect(), FTint);
    }
    painter.drawPixmap(target, pixmap);
}

}  // namespace vidomir
