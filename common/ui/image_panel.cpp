#include "common/ui/image_panel.h"

#include <QPainter>

namespace vidomir {

void TImagePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto draw = [&](const TPicture& picture, int left, int right) {
        if (FNotStretchCenter)
            picture.Draw(painter, QRect(left, 0, right - left, picture.Height()));
        else if (FStretch)
            picture.Draw(painter, QRect(left, 0, right - left, height()));
        else
            picture.Draw(painter, QRect(left, (height() - picture.Height()) / 2, right - left, picture.Height()));
    };
    const int centerLeft = FNotStretchCenter ? (width() - FBackgroundC.Width()) / 2 : FBackgroundL.Width();
    const int centerRight = FNotStretchCenter ? centerLeft + FBackgroundC.Width() : width() - FBackgroundR.Width();
    draw(FBackgroundL, 0, centerLeft);
    draw(FBackgroundC, centerLeft, centerRight);
    draw(FBackgroundR, centerRight, width());
}

}  // namespace vidomir
