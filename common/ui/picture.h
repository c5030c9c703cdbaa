// A picture that controls paint, sharp at any display scale.
#pragma once

#include <QIcon>

class QPainter;

namespace vidomir {

class TPicture {
public:
    TPicture() = default;
    TPicture(const QPixmap& pixmap);
    // The icon of that name at its drawn size.
    explicit TPicture(const QString& iconName);

    // The same shape in one colour.
    TPicture Tinted(const QColor& color) const;

    bool Empty() const { return FSize.isEmpty(); }
    int Width() const { return FSize.width(); }
    int Height() const { return FSize.height(); }
    QSize Size() const { return FSize; }

    void Draw(QPainter& painter, QPoint topLeft) const { Draw(painter, QRect(topLeft, FSize)); }
    // Stretched over the target.
    void Draw(QPainter& painter, const QRect& target) const;

private:
    QIcon FIcon;
    QSize FSize{0, 0};
    QColor FTint;
};

}  // namespace vidomir
