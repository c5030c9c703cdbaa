#include "common/ui/picture_label.h"

#include <QPainter>

namespace vidomir {

void TPictureLabel::SetPictureName(const QString& name) {
    FPictureName = name;
    FPicture = TPicture(name);
    setFixedSize(FPicture.Size());
}

void TPictureLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FPicture.Draw(painter, QPoint());
}

}  // namespace vidomir
