// A panel whose background is laid together from a left, a centre and a right picture.
#pragma once

#include <QWidget>

#include "common/ui/picture.h"

namespace vidomir {

class TImagePanel : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void SetBackgroundL(const TPicture& picture) { Store(FBackgroundL, picture); }
    void SetBackgroundC(const TPicture& picture) { Store(FBackgroundC, picture); }
    void SetBackgroundR(const TPicture& picture) { Store(FBackgroundR, picture); }
    // The pictures take the panel's height instead of their own.
    void SetStretch(bool stretch) { Store(FStretch, stretch); }
    // The centre keeps its size and the two sides give way. It goes before SetStretch().
    void SetNotStretchCenter(bool keep) { Store(FNotStretchCenter, keep); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    void Store(T& field, const T& value) {
        field = value;
        update();
    }

    TPicture FBackgroundL;
    TPicture FBackgroundC;
    TPicture FBackgroundR;
    bool FStretch = false;
    bool FNotStretchCenter = false;
};

}  // namespace vidomir
