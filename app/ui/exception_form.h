// The crash report: what went wrong and where, for the user to send to the support service.
#pragma once

#include <QDialog>
#include <exception>
#include <memory>

namespace Ui {
class ExceptionForm;
}

namespace vidomir {

class TExceptionForm : public QDialog {
    Q_OBJECT

public:
    explicit TExceptionForm(QWidget* parent = nullptr);
    ~TExceptionForm() override;

    // The form may be null.
    void LoadFromException(const std::exception& error, const QWidget* form, const QString& unitName);

private:
    std::unique_ptr<Ui::ExceptionForm> FUi;
};

// What reports call the part of the program that the main window stands for.
constexpr auto kMainUnitName = "Main";

// Shows the report modally.
void ShowCrashReport(const std::exception& error, const QWidget* form, const QString& unitName);

}  // namespace vidomir
