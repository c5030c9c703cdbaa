#include "app/ui/exception_form.h"

#include <cxxabi.h>

#include "common/messages.h"
#include "common/os_info.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "common/ui/dialog_holder.h"
#include "platform/system/c_handle.h"
#include "platform/system/errors.h"
#include "ui_exception_form.h"

namespace vidomir {
namespace {

// With its namespaces, as in "std::runtime_error".
QString QualifiedTypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    const THandle<char, std::free> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr));
    return QString::fromUtf8(readable ? readable.get() : mangled);
}

}  // namespace

TExceptionForm::TExceptionForm(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::ExceptionForm>()) {
    FUi->setupUi(this);
    connect(FUi->SupportButton, &QPushButton::clicked, this, [] { OpenWebPage(messages::kSupportPage); });
    connect(FUi->CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

TExceptionForm::~TExceptionForm() = default;

void TExceptionForm::LoadFromException(const std::exception& error, const QWidget* form, const QString& unitName) {
    const TOSInfo system = GetOSInfo();
    const QString type = QualifiedTypeName(error);
    QStringList lines{messages::kProductName,
                      "Version: " + messages::kVersion,
                      "Type: " + type.section("::", -1),
                      "Msg: " + ErrorText(error),
                      "OS: " + system.Product + ' ' + system.Edition + ' ' + system.Bits,
                      "UnitMain: " + type.section("::", 0, -2),
                      "UnitProgram: " + unitName};
    if (form) {
        lines << "FormName: " + form->objectName();
        if (const QWidget* control = form->focusWidget()) {
            lines << "ClassName: " + QString(control->metaObject()->className()).section("::", -1)
                  << "ControlName: " + control->objectName();
        }
    }
    lines << "Пожалуйста опишите ваши действия: ";
    FUi->MessageMemo->setPlainText(lines.join('\n'));
    FUi->MessageMemo->moveCursor(QTextCursor::End);
}

void ShowCrashReport(const std::exception& error, const QWidget* form, const QString& unitName) {
    const TDialogHolder<TExceptionForm> report;
    report->LoadFromException(error, form, unitName);
    report->exec();
}

}  // namespace vidomir
