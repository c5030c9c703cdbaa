// A button that shows a colour and opens the colour dialog for it.
#pragma once

#include <QToolButton>

#include "platform/raster/bitmap32.h"

namespace vidomir {

class TSwatch : public QToolButton {
    Q_OBJECT

public:
    explicit TSwatch(QWidget* parent = nullptr);

    // Always opaque.
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 color);

signals:
    // The user confirmed the dialog.
    void Picked(TColor32 color);

private:
    void Pick();

    TColor32 FColor = kBlack32;
};

}  // namespace vidomir
