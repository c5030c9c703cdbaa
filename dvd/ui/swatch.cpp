#include "dvd/ui/swatch.h"

#include <QColorDialog>

#include "graphics/ui/button_color.h"

namespace vidomir {

TSwatch::TSwatch(QWidget* parent) : QToolButton(parent) {
    SetColor(FColor);
    connect(this, &QToolButton::clicked, this, &TSwatch::Pick);
}

void TSwatch::SetColor(TColor32 color) {
    FColor = color | kBlack32;
    SetButtonColor(*this, {32, 18}, FColor);
}

void TSwatch::Pick() {
    const QColor color = QColorDialog::getColor(QColor(FColor), window());
    if (!color.isValid())
        return;
    SetColor(color.rgb());
    emit Picked(FColor);
}

}  // namespace vidomir
