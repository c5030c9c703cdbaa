// Shows a video frame or a slide, fitted and centred on a dark stage.
#pragma once

#include <QImage>
#include <QWidget>

namespace vidomir {

// Where a video of that size goes in an area: centred, and fitted by its proportions rounded to two decimals.
// Empty for an empty video.
QRect ResizePlayer(QSize video, QSize area);

class TFrameView : public QWidget {
    Q_OBJECT

public:
    explicit TFrameView(QWidget* parent = nullptr);

    const QImage& Frame() const { return FFrame; }
    // A null image shows the empty stage. The alpha channel is ignored.
    void SetFrame(const QImage& frame);

    QSize sizeHint() const override { return {320, 180}; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage FFrame;
    // The frame at the size at which it was last painted.
    QImage FScaled;
};

}  // namespace vidomir
