#include "app/ui/editor_application.h"

#include <QLocale>
#include <array>
#include <optional>

#include "app/ui/exception_form.h"
#include "common/ui/skin.h"

namespace vidomir {
namespace {

// The program speaks Russian whatever the system's locale: Qt's own dialogs, as the file dialog's sizes, dates and
// types, follow Qt's idea of the system's locale. Qt takes that from the environment at its first use, and keeps
// it. The environment itself goes back as it was before the application object is made, so the C library, which
// reads it then, and the programs that are started later keep the user's locale.
int& UseRussianLocale(int& argc) {
    const std::array<const char*, 2> variables{"LC_ALL", "LANGUAGE"};
    std::array<std::optional<QByteArray>, 2> previous;
    for (size_t index = 0; index < variables.size(); ++index) {
        if (qEnvironmentVariableIsSet(variables[index]))
            previous[index] = qgetenv(variables[index]);
    }
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qputenv("LANGUAGE", "ru");
    QLocale::system();
    for (size_t index = 0; index < variables.size(); ++index) {
        if (previous[index])
            qputenv(variables[index], *previous[index]);
        else
            qunsetenv(variables[index]);
    }
    return argc;
}

}  // namespace

TEditorApplication::TEditorApplication(int& argc, char** argv) : QApplication(UseRussianLocale(argc), argv) {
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
