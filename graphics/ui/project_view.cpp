#include "graphics/ui/project_view.h"

#include <QMenu>
#include <QMouseEvent>
#include <QtMath>

namespace vidomir {
namespace {

// An idle layer's body; the nine handles in reading order; the rotation handle; the points of a curve.
constexpr std::array<TCursor, TLvxView::kCornerStyles> kHandleCursors{crCross,  crSizeNWSE, crSizeNS,    crSizeNESW,
                                                                      crSizeWE, crSizeAll,  crSizeWE,    crSizeNESW,
                                                                      crSizeNS, crSizeNWSE, crHandPoint, crHandPoint};

Qt::CursorShape ShapeOf(TCursor cursor) {
    switch (cursor) {
        case crCross: return Qt::CrossCursor;
        case crSizeNESW: return Qt::SizeBDiagCursor;
        case crSizeNS: return Qt::SizeVerCursor;
        case crSizeNWSE: return Qt::SizeFDiagCursor;
        case crSizeWE: return Qt::SizeHorCursor;
        case crDrag: return Qt::DragMoveCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        default: return Qt::ArrowCursor;
    }
}

}  // namespace

TLvxProjectView::TLvxProjectView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    SetOptions(pvo_WantArrowKeys | pvo_AutoFocus);
    for (int handle = 0; handle < TLvxView::kCornerStyles; ++handle)
        mView->GetCorner(handle).Cursor = kHandleCursors[handle];
    mView->SetColor(palette().window().color().rgb());
    mView->Canvas = [this] { update(); };
    mView->OnChangeActivePage = [this] { emit ChangeActivePage(); };
    mView->OnChangeActiveLayer = [this] { emit ChangeActiveLayer(); };
    mView->OnHistoryAction = [this](TLvxHistoryAction action) { emit HistoryAction(action); };
}

void TLvxProjectView::SetOptions(TLvxProjectViewOptions options) {
    mOptions = options;
    setFocusPolicy(options & pvo_AutoFocus ? Qt::StrongFocus : Qt::TabFocus);
}

void TLvxProjectView::SetPopupMenu(QMenu* menu) {
    mPopupMenu = menu;
}

void TLvxProjectView::ApplyCursor(QPointF place) {
    setCursor(ShapeOf(mView->HitTest(BufferPoint(place), {})));
}

void TLvxProjectView::ResizeBuffer() {
    const auto ratio = static_cast<float>(devicePixelRatio());
    const QSize pixels(qCeil(width() * devicePixelRatio()), qCeil(height() * devicePixelRatio()));
    if (pixels != mView->Buffer().Size() || ratio != mView->PixelRatio())
        mView->Resize(pixels.width(), pixels.height(), ratio);
}

void TLvxProjectView::resizeEvent(QResizeEvent* /*event*/) {
    ResizeBuffer();
}

void TLvxProjectView::paintEvent(QPaintEvent* /*event*/) {
    // The window may have moved to a display of another density.
    ResizeBuffer();
    QImage screen = std::move(mView->Screen().Image());
    // It is opaque, and saying so spares a conversion of every pixel.
    screen.reinterpretAsFormat(QImage::Format_RGB32);
    screen.setDevicePixelRatio(devicePixelRatio());
    QPainter(this).drawImage(0, 0, screen);
}

// The hit test also chooses who receives the mouse, and a touch presses without having moved there.
void TLvxProjectView::mousePressEvent(QMouseEvent* event) {
    ApplyCursor(event->position());
    mView->MouseDown(event->button(), event->modifiers(), BufferPoint(event->position()));
}

void TLvxProjectView::mouseReleaseEvent(QMouseEvent* event) {
    mView->MouseUp(event->button(), event->modifiers(), BufferPoint(event->position()));
    ApplyCursor(event->position());
    emit MouseUp();
    // A menu that opened during a drag would take the release that ends it.
    if (mPopupMenu && event->button() == Qt::RightButton && !event->buttons())
        mPopupMenu->popup(event->globalPosition().toPoint());
}

void TLvxProjectView::mouseMoveEvent(QMouseEvent* event) {
    ApplyCursor(event->position());
    mView->MouseMove(event->modifiers(), BufferPoint(event->position()));
}

void TLvxProjectView::contextMenuEvent(QContextMenuEvent* event) {
    if (mPopupMenu && event->reason() != QContextMenuEvent::Mouse)
        mPopupMenu->popup(event->globalPos());
}

void TLvxProjectView::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() >= Qt::Key_Left && event->key() <= Qt::Key_Down;
    if (!arrow)
        QWidget::keyPressEvent(event);
    else if (!(mOptions & pvo_WantArrowKeys))
        focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
}

}  // namespace vidomir
