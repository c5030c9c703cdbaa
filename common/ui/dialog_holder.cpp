#include "common/ui/dialog_holder.h"

#include <QEvent>
#include <QWindow>

namespace vidomir {
namespace {

// Waits, as a child of the dialog, for the window beneath to be asked to repaint.
class TUncoverWatch : public QObject {
public:
    TUncoverWatch(QWidget& dialog, QWindow& beneath) : QObject(&dialog), FDialog(dialog) {
        beneath.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The window repaints within this event; the dialog is freed after it, from the event loop.
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint)
            FDialog.deleteLater();
        return false;
    }

private:
    QWidget& FDialog;
};

}  // namespace

void FreeOnceUncovered(QWidget* dialog) {
    dialog->hide();
    const QWidget* parent = dialog->parentWidget();
    QWindow* beneath = parent ? parent->window()->windowHandle() : nullptr;
    if (!beneath || !beneath->isExposed()) {
        delete dialog;
        return;
    }
    new TUncoverWatch(*dialog, *beneath);
}

}  // namespace vidomir
