// A plain shape that turns grey while it is disabled.
#pragma once

#include <QWidget>

#include "common/ui/skin.h"

namespace vidomir {

class TZTShape : public QWidget {
    Q_OBJECT

public:
    enum class TShapeType { Rectangle, RoundRect, Ellipse };

    using QWidget::QWidget;

    void SetShape(TShapeType shape);
    void SetColors(const QColor& pen, const QColor& brush);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeType FShape = TShapeType::Rectangle;
    QColor FPen = skin::kBorder;
    QColor FBrush = skin::kSurface;
};

}  // namespace vidomir
