// A button drawn only from pictures, with a second set for its toggled state.
#pragma once

#include <QAbstractButton>
#include <array>

#include "common/ui/picture.h"

namespace vidomir {

class TImageButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(QString Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(QString Glyph2 READ Glyph2 WRITE SetGlyph2)

public:
    enum class TFace {
        NormalImage,
        DownImage,
        MoveImage,
        DisabledImage,
        NormalImage2,
        DownImage2,
        MoveImage2,
        DisabledImage2,
    };

    explicit TImageButton(QWidget* parent = nullptr);

    const TPicture& Image(TFace face) const;
    void SetImage(TFace face, const TPicture& picture);

    // Makes the four faces of the first or second set from one icon, in the skin's colours.
    const QString& Glyph() const { return FGlyph; }
    void SetGlyph(const QString& iconName);
    const QString& Glyph2() const { return FGlyph2; }
    void SetGlyph2(const QString& iconName);

    // Chooses the second set. The button never changes it by itself.
    bool Down() const { return FDown; }
    void SetDown(bool down);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetFaces(TFace normal, const QString& iconName);
    const TPicture& CurrentFace() const;

    bool FDown = false;
    std::array<TPicture, 8> FFaces;
    QString FGlyph;
    QString FGlyph2;
};

}  // namespace vidomir
