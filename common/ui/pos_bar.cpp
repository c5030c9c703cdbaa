#include "common/ui/pos_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/ui/skin.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr QSize kDefaultSize(150, 24);
constexpr int kMinThickness = 3;

}  // namespace

TPosbar::TPosbar(QWidget* parent) : QWidget(parent) {
    resize(kDefaultSize);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TPosbar::SetLook(TLook look) {
    SetBackColor(skin::kBorder);
    SetBorderColor(skin::kBorder);
    SetForeColor(skin::kAccent);
    SetSize(look == TLook::Slider ? 6 : 8);
    SetThumbImage(TPicture(QString(look != TLook::Gauge ? "bar_thumb" : "")));
    SetCutLeftImage(TPicture(QString(look == TLook::Trimmer ? "bar_cut_left" : "")));
    SetCutRightImage(TPicture(QString(look == TLook::Trimmer ? "bar_cut_right" : "")));
}

template <typename T>
void TPosbar::Store(T& field, const T& value) {
    if (std::exchange(field, value) != value)
        update();
}

void TPosbar::StorePicture(TPicture& field, const TPicture& picture) {
    field = picture;
    updateGeometry();
    update();
}

void TPosbar::SetMin(qint64 value) {
    Store(FMin, value);
    Store(FPosition, std::max(FPosition, FMin));
}

void TPosbar::SetMax(qint64 value) {
    Store(FMax, value);
    Store(FPosition, std::min(FPosition, FMax));
}

void TPosbar::SetPosition(qint64 value) {
    Store(FPosition, std::max(std::min(value, FMax), FMin));
}

void TPosbar::SetCutMode(bool on) {
    Store(FCutMode, on);
}

void TPosbar::SetCutBegin(qint64 value) {
    if (value != FCutBegin)
        Store(FCutBegin, std::min({std::max(value, FMin), FMax, FCutEnd, FCutEnd - FMinCutSize}));
}

void TPosbar::SetCutEnd(qint64 value) {
    if (value != FCutEnd)
        Store(FCutEnd, std::max({std::min(value, FMax), FMin, FCutBegin, FCutBegin + FMinCutSize}));
}

void TPosbar::SetMinCutSize(qint64 value) {
    if (value == FMinCutSize)
        return;
    FMinCutSize = std::min(value, FMax - FMin);
    SetCutEnd(std::max(FCutEnd, FCutBegin + FMinCutSize));
}

void TPosbar::SetStyle(TPosBarStyle style) {
    Store(FStyle, style);
}

void TPosbar::SetBarVisible(bool visible) {
    Store(FBarVisible, visible);
}

void TPosbar::SetVerticalOrientation(bool vertical) {
    if (vertical != FVertical)
        setSizePolicy(sizePolicy().transposed());
    Store(FVertical, vertical);
}

void TPosbar::SetSize(int pixels) {
    Store(FSize, std::max(pixels, kMinThickness));
    updateGeometry();
}

void TPosbar::SetBackColor(const QColor& color) {
    Store(FBackColor, color);
}

void TPosbar::SetForeColor(const QColor& color) {
    Store(FForeColor, color);
}

void TPosbar::SetBorderColor(const QColor& color) {
    Store(FBorderColor, color);
}

void TPosbar::SetThumbImage(const TPicture& picture) {
    StorePicture(FThumbImage, picture);
}

void TPosbar::SetBgImage(const TPicture& picture) {
    StorePicture(FBgImage, picture);
    if (!picture.Empty())
        SetSize(Across(picture.Size()));
}

void TPosbar::SetCutLeftImage(const TPicture& picture) {
    StorePicture(FCutLeftImage, picture);
}

void TPosbar::SetCutRightImage(const TPicture& picture) {
    StorePicture(FCutRightImage, picture);
}

QSize TPosbar::sizeHint() const {
    const QSize hint = kDefaultSize.expandedTo(FVertical ? minimumSizeHint().transposed() : minimumSizeHint());
    return FVertical ? hint.transposed() : hint;
}

// The band is centred and the markers hang below it, so they need their room on both sides.
QSize TPosbar::minimumSizeHint() const {
    const int marker = std::max(Across(FCutLeftImage.Size()), Across(FCutRightImage.Size()));
    const QSize hint(kDefaultSize.width() / 3, std::max(FSize + 2 * marker, Across(FThumbImage.Size())));
    return FVertical ? hint.transposed() : hint;
}

// A vertical bar runs upwards.
QRect TPosbar::RectAt(int along, int across, int length, int thickness) const {
    return FVertical ? QRect(across, height() - along - length, thickness, length)
                     : QRect(along, across, length, thickness);
}

int TPosbar::Offset() const {
    if (!FBarVisible)
        return 0;
    return Along(FThumbImage.Size()) / 2 + (FCutMode ? Along(FCutLeftImage.Size()) : 0);
}

int TPosbar::TrackLength() const {
    if (!FBarVisible)
        return Along(size());
    const int markers = FCutMode ? Along(FCutLeftImage.Size()) + Along(FCutRightImage.Size()) : 0;
    return std::max(Along(size()) - Along(FThumbImage.Size()) - markers, 0);
}

int TPosbar::BandEdge() const {
    return (Across(size()) - FSize) / 2;
}

int TPosbar::TrackPixel(QPoint point) const {
    return (FVertical ? height() - point.y() : point.x()) - Offset();
}

int TPosbar::PositionToPixel(qint64 position) const {
    if (FMax <= FMin)
        return 0;
    const double share = (1.0 * position - 1.0 * FMin) / (1.0 * FMax - 1.0 * FMin);
    return Round(std::clamp(share, 0.0, 1.0) * TrackLength());
}

qint64 TPosbar::PixelToPosition(int pixel) const {
    if (FMax <= FMin || TrackLength() == 0)
        return FMin;
    return std::clamp(Round<qint64>(1.0 * pixel / TrackLength() * (1.0 * FMax - 1.0 * FMin) + 1.0 * FMin), FMin, FMax);
}

QPoint TPosbar::PointOf(qint64 position) const {
    return RectAt(Offset() + PositionToPixel(position), Across(size()) / 2, 0, 0).topLeft();
}

QRect TPosbar::MarkerRect(const TPicture& marker, qint64 position, bool beforePoint) const {
    const int length = Along(marker.Size());
    return RectAt(Offset() + PositionToPixel(position) - (beforePoint ? length : 0),
                  FBarVisible ? BandEdge() + FSize : 0, length, Across(marker.Size()));
}

// Under a visible band the markers hang outside the selection; without a band they lie inside it.
QRect TPosbar::CutLeftRect() const {
    return MarkerRect(FCutLeftImage, FCutBegin, FBarVisible);
}

QRect TPosbar::CutRightRect() const {
    return MarkerRect(FCutRightImage, FCutEnd, !FBarVisible);
}

void TPosbar::DrawBand(QPainter& painter, int fromPixel, int toPixel, const QColor& fill, const QColor& border) const {
    if (toPixel <= fromPixel)
        return;
    const QRectF band = RectAt(Offset() + fromPixel, BandEdge(), toPixel - fromPixel, FSize);
    const double radius = FCutMode ? 1 : (FSize - 1) / 2.0;
    painter.setBrush(fill);
    painter.setPen(border);
    painter.drawRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QRect TPosbar::ThumbRect() const {
    const int length = Along(FThumbImage.Size());
    const int thickness = Across(FThumbImage.Size());
    return RectAt(Offset() + PositionToPixel(FPosition) - length / 2, (Across(size()) - thickness) / 2, length,
                  thickness);
}

void TPosbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect thumb = ThumbRect();
    // Focused, the thumb stands in a halo of the accent, behind the band and the markers.
    if (FBarVisible && hasFocus() && !thumb.isEmpty()) {
        const int halo = std::clamp((Across(size()) - Across(thumb.size())) / 2, 2, 4);
        QColor glow = skin::kAccent;
        glow.setAlpha(110);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(thumb.adjusted(-halo, -halo, halo, halo));
    }
    if (FBarVisible && FStyle == TPosBarStyle::pbsGauge) {
        DrawBand(painter, 0, TrackLength(), FBackColor, FBorderColor);
        DrawBand(painter, FCutMode ? PositionToPixel(FCutBegin) : 0, PositionToPixel(FCutMode ? FCutEnd : FPosition),
                 FForeColor, FForeColor);
    } else if (FBarVisible) {
        FBgImage.Draw(painter, RectAt(Offset(), BandEdge(), Along(FBgImage.Size()), FSize).topLeft());
    }
    if (FCutMode) {
        FCutLeftImage.Draw(painter, CutLeftRect().topLeft());
        FCutRightImage.Draw(painter, CutRightRect().topLeft());
    }
    if (FBarVisible)
        FThumbImage.Draw(painter, thumb.topLeft());
}

void TPosbar::mousePressEvent(QMouseEvent* event) {
    const QPoint point = OldMousePos = event->position().toPoint();
    const auto hits = [&](const QRect& marker) { return FCutMode && marker.adjusted(0, 0, 1, 1).contains(point); };
    FGrabDistance = 0;
    if (event->button() != Qt::LeftButton) {
        FMoving = TMovingState::msNone;
    } else if (hits(CutLeftRect())) {
        FMoving = TMovingState::msLeftCut;
        FGrabDistance = TrackPixel(point) - PositionToPixel(FCutBegin);
    } else if (hits(CutRightRect())) {
        FMoving = TMovingState::msRightCut;
        FGrabDistance = TrackPixel(point) - PositionToPixel(FCutEnd);
    } else {
        FMoving = TMovingState::msProgress;
        DragTo(point);
    }
    emit OnChangePosBegin(FMoving, FPosition);
}

// The second press of a double click does nothing.
void TPosbar::mouseDoubleClickEvent(QMouseEvent*) {}

void TPosbar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (FMoving == TMovingState::msNone || std::exchange(OldMousePos, point) == point)
        return;
    DragTo(point);
    emit OnChangePosMoving(FMoving, FPosition);
}

void TPosbar::mouseReleaseEvent(QMouseEvent* event) {
    DragTo(event->position().toPoint());
    emit OnChangePosEnd(std::exchange(FMoving, TMovingState::msNone), FPosition);
}

// An arrow key is a whole drag by a hundredth of the range: of the thumb, with Shift of the left marker,
// with Ctrl of the right one.
void TPosbar::keyPressEvent(QKeyEvent* event) {
    if ((event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) || FMoving != TMovingState::msNone) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qint64 step = std::max<qint64>(FMax / 100 - FMin / 100, 1) * (event->key() == Qt::Key_Left ? -1 : 1);
    qint64 from = FPosition;
    FMoving = TMovingState::msProgress;
    if (FCutMode && event->modifiers() & Qt::ShiftModifier) {
        FMoving = TMovingState::msLeftCut;
        from = FCutBegin;
    } else if (FCutMode && event->modifiers() & Qt::ControlModifier) {
        FMoving = TMovingState::msRightCut;
        from = FCutEnd;
    }
    emit OnChangePosBegin(FMoving, FPosition);
    MoveTo(from + step);
    emit OnChangePosMoving(FMoving, FPosition);
    emit OnChangePosEnd(std::exchange(FMoving, TMovingState::msNone), FPosition);
}

void TPosbar::DragTo(QPoint point) {
    MoveTo(PixelToPosition(TrackPixel(point) - FGrabDistance));
}

void TPosbar::MoveTo(qint64 value) {
    switch (FMoving) {
        case TMovingState::msProgress: SetPosition(value); break;
        case TMovingState::msLeftCut: SetCutBegin(value); break;
        case TMovingState::msRightCut: SetCutEnd(value); break;
        case TMovingState::msNone: break;
    }
}

}  // namespace vidomir
