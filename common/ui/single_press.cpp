#include "common/ui/single_press.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace vidomir {
namespace {

class TDoubleClickFilter : public QObject {
public:
    using QObject::QObject;

    // The second press comes as a press that is marked, and as a double click. The release that follows finds
    // the button up, and so does not click it.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    }
};

}  // namespace

void PressOnceOnDoubleClick(QAbstractButton& button) {
    button.installEventFilter(new TDoubleClickFilter(&button));
}

}  // namespace vidomir
