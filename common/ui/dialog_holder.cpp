#include "common/ui/dialog_holder.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>

namespace vidomir {
namespace {

// A desktop that composes its windows itself asks the window beneath for no repaint at all.
constexpr std::chrono::milliseconds kLongestWait{500};

// Waits, as a child of the dialog, for the window beneath to be asked to repaint, or for long enough.
class TUncoverWatch : public QObject {
public:
    TUncoverWatch(QWidget& dialog, QWindow& beneath) : QObject(&dialog), FDialog(dialog) {
        beneath.installEventFilter(this);
        QTimer::singleShot(kLongestWait, this, [this] { FDialog.deleteLater(); });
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
    const QWidget* window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QWindow* beneath = window ? window->windowHandle() : nullptr;
    // Also when it stood beside its window, which then has nothing to repaint.
    if (!beneath || !beneath->isExposed() || !dialog->frameGeometry().intersects(window->frameGeometry())) {
        delete dialog;
        return;
    }
    new TUncoverWatch(*dialog, *beneath);
}

}  // namespace vidomir
