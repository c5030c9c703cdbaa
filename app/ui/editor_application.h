// The application object: it wears the skin, and turns an exception that escapes a handler into a crash report.
#pragma once

#include <QApplication>
#include <QPointer>
#include <atomic>

namespace vidomir {

class TEditorApplication : public QApplication {
public:
    TEditorApplication(int& argc, char** argv);

    // The window that reports name.
    void SetMainForm(QWidget* form) { FMainForm = form; }
    // Shows the crash report and returns when the user has closed it.
    void Report(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QPointer<QWidget> FMainForm;
    // From the catch until the report is closed. A handler that fails again and again gets one report at a time.
    std::atomic<bool> FReporting = false;
};

}  // namespace vidomir
