// The control that shows a view and lets the mouse edit it.
#pragma once

#include <QPointer>
#include <QWidget>

#include "graphics/view/view.h"

class QMenu;

namespace vidomir {

enum TLvxProjectViewOption : quint8 {
    // The arrow keys stay with the control and do not move the focus.
    pvo_WantArrowKeys = 1,
    // A click takes the focus.
    pvo_AutoFocus = 2,
};
using TLvxProjectViewOptions = QFlags<TLvxProjectViewOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLvxProjectViewOptions)

// The view's buffer has the control's size in the display's own pixels. Its mode, viewport and colour are set
// on View().
class TLvxProjectView : public QWidget {
    Q_OBJECT

public:
    explicit TLvxProjectView(QWidget* parent = nullptr);

    TLvxView& View() const { return *mView; }
    TLvxPage* GetActivePage() const { return mView->GetActivePage(); }
    TLvxLayer* GetActiveLayer() const { return mView->GetActiveLayer(); }
    int GetActivePageCount() const { return mView->GetActivePageCount(); }
    int GetActiveLayerCount() const { return mView->GetActiveLayerCount(); }

    TLvxProjectViewOptions Options() const { return mOptions; }
    void SetOptions(TLvxProjectViewOptions options);
    // Opens when the right button goes up, by when the click has selected what lies under it.
    void SetPopupMenu(QMenu* menu);

    // Shows the cursor that the view's hit test answers for that place in the control.
    void ApplyCursor(QPointF place);

signals:
    void ChangeActivePage();
    void ChangeActiveLayer();
    void HistoryAction(vidomir::TLvxHistoryAction action);
    // After the view has dealt with it.
    void MouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ResizeBuffer();
    TFloatPoint BufferPoint(QPointF place) const { return FloatPoint(place * devicePixelRatio()); }

    TLvxPtr<TLvxView> mView = Create<TLvxView>();
    TLvxProjectViewOptions mOptions;
    QPointer<QMenu> mPopupMenu;
};

}  // namespace vidomir
