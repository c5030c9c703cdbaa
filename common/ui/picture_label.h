// A label that shows one of the program's pictures at its drawn size, sharp at any display scale.
#pragma once

#include <QLabel>

#include "common/ui/picture.h"

namespace vidomir {

class TPictureLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ PictureName WRITE SetPictureName)

public:
    using QLabel::QLabel;

    // The name of an icon.
    const QString& PictureName() const { return FPictureName; }
    void SetPictureName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FPictureName;
    TPicture FPicture;
};

}  // namespace vidomir
