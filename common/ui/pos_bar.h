// A bar that shows a position in a range and, in trim mode, a selection between two markers.
#pragma once

#include <QWidget>

#include "common/ui/picture.h"

namespace vidomir {

enum class TPosBarStyle { pbsGauge, pbsTrackBar };
// What the pressed mouse drags.
enum class TMovingState { msNone, msProgress, msLeftCut, msRightCut };

// The signals tell of what the user does, by mouse or by keyboard; the setters emit none.
class TPosbar : public QWidget {
    Q_OBJECT

public:
    // The skin's three uses of the bar.
    enum class TLook { Gauge, Slider, Trimmer };

    explicit TPosbar(QWidget* parent = nullptr);

    // Sets the colours, the thickness and the pictures: none, a thumb, or a thumb and both markers.
    void SetLook(TLook look);

    qint64 Min() const { return FMin; }
    void SetMin(qint64 value);
    qint64 Max() const { return FMax; }
    void SetMax(qint64 value);
    qint64 Position() const { return FPosition; }
    void SetPosition(qint64 value);

    bool CutMode() const { return FCutMode; }
    void SetCutMode(bool on);
    qint64 CutBegin() const { return FCutBegin; }
    void SetCutBegin(qint64 value);
    qint64 CutEnd() const { return FCutEnd; }
    void SetCutEnd(qint64 value);
    qint64 MinCutSize() const { return FMinCutSize; }
    void SetMinCutSize(qint64 value);

    TPosBarStyle Style() const { return FStyle; }
    void SetStyle(TPosBarStyle style);
    bool BarVisible() const { return FBarVisible; }
    void SetBarVisible(bool visible);
    bool VerticalOrientation() const { return FVertical; }
    void SetVerticalOrientation(bool vertical);
    // The band's thickness.
    int Size() const { return FSize; }
    void SetSize(int pixels);

    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return FForeColor; }
    void SetForeColor(const QColor& color);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& color);

    const TPicture& ThumbImage() const { return FThumbImage; }
    void SetThumbImage(const TPicture& picture);
    const TPicture& BgImage() const { return FBgImage; }
    void SetBgImage(const TPicture& picture);
    const TPicture& CutLeftImage() const { return FCutLeftImage; }
    void SetCutLeftImage(const TPicture& picture);
    const TPicture& CutRightImage() const { return FCutRightImage; }
    void SetCutRightImage(const TPicture& picture);

    TMovingState Moving() const { return FMoving; }
    // Where things lie in the widget: a position on the band's middle line, and the two markers.
    QPoint PointOf(qint64 position) const;
    QRect ThumbRect() const;
    QRect CutLeftRect() const;
    QRect CutRightRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnChangePosBegin(vidomir::TMovingState movingState, qint64 newPosition);
    void OnChangePosMoving(vidomir::TMovingState movingState, qint64 newPosition);
    void OnChangePosEnd(vidomir::TMovingState movingState, qint64 newPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The geometry is worked out along and across the track, whichever way the bar lies.
    int Along(QSize size) const { return FVertical ? size.height() : size.width(); }
    int Across(QSize size) const { return FVertical ? size.width() : size.height(); }
    QRect RectAt(int along, int across, int length, int thickness) const;
    int Offset() const;
    int TrackLength() const;
    int BandEdge() const;
    QRect MarkerRect(const TPicture& marker, qint64 position, bool beforePoint) const;
    int TrackPixel(QPoint point) const;
    int PositionToPixel(qint64 position) const;
    qint64 PixelToPosition(int pixel) const;

    void DrawBand(QPainter& painter, int fromPixel, int toPixel, const QColor& fill, const QColor& border) const;
    void DragTo(QPoint point);
    void MoveTo(qint64 value);
    template <typename T>
    void Store(T& field, const T& value);
    void StorePicture(TPicture& field, const TPicture& picture);

    bool FVertical = false;
    bool FBarVisible = true;
    qint64 FMin = 0;
    qint64 FMax = 100;
    qint64 FPosition = 50;
    bool FCutMode = false;
    qint64 FCutBegin = 0;
    qint64 FCutEnd = 100;
    qint64 FMinCutSize = 0;

    TPosBarStyle FStyle = TPosBarStyle::pbsGauge;
    QColor FBackColor{Qt::white};
    QColor FForeColor{0x80, 0x80, 0x80};
    QColor FBorderColor{Qt::black};
    int FSize = 10;
    TPicture FThumbImage;
    TPicture FBgImage;
    TPicture FCutLeftImage;
    TPicture FCutRightImage;

    TMovingState FMoving = TMovingState::msNone;
    QPoint OldMousePos;
    // From the dragged marker's cut point to the pointer, so that the marker stays under it.
    int FGrabDistance = 0;
};

}  // namespace vidomir
