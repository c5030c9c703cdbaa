#include "app/startup/editor_application.h"

#include "app/ui/exception_form.h"
#include "common/ui/skin.h"

namespace vidomir {

TEditorApplication::TEditorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ApplySkin();
    setWindowIcon(Icon("logo"));
    setDesktopFileName("vidomir-editor");
}

void TEditorApplication::Report(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        ShowCrashReport(known, FMainForm, kMainUnitName);
    } catch (...) {
        ShowCrashReport(std::bad_exception(), FMainForm, kMainUnitName);
    }
}

bool TEditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Later and on the GUI thread: the event may belong to a worker, or come in the middle of painting.
        const auto report = [this, error = std::current_exception()] {
            Report(error);
            FReporting = false;
        };
        if (!FReporting.exchange(true))
            QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
        return true;
    }
}

}  // namespace vidomir
