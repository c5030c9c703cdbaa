#include "common/ui/zt_shape.h"

#include <QPainter>

namespace vidomir {

void TZTShape::SetShape(TShapeType shape) {
    FShape = shape;
    update();
}

void TZTShape::SetColors(const QColor& pen, const QColor& brush) {
    FPen = pen;
    FBrush = brush;
    update();
}

void TZTShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(isEnabled() ? FPen : skin::kDisabled);
    painter.setBrush(isEnabled() ? FBrush : skin::kWindow);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(width(), height()) / 8.0;
    switch (FShape) {
        case TShapeType::Rectangle: painter.drawRect(outline); break;
        case TShapeType::RoundRect: painter.drawRoundedRect(outline, radius, radius); break;
        case TShapeType::Ellipse: painter.drawEllipse(outline); break;
    }
}

}  // namespace vidomir
