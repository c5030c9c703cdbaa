#include "export/ui/edit_form.h"

#include "common/messages.h"
#include "common/ui/message_box.h"
#include "ui_edit_form.h"

namespace vidomir {

TEditForm::TEditForm(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::EditForm>()) {
    FUi->setupUi(this);
    connect(FUi->OKButton, &QPushButton::clicked, this, &TEditForm::accept);
    connect(FUi->CancelButton, &QPushButton::clicked, this, &TEditForm::reject);
}

TEditForm::~TEditForm() = default;

int TEditForm::ShowModalEx(const QString& title, const QString& message, const QString& defaultText) {
    setWindowTitle(title);
    FUi->MessageLabel->setText(message);
    FUi->TextEdit->setText(defaultText);
    FUi->TextEdit->selectAll();
    FUi->TextEdit->setFocus();
    return exec() == Accepted ? kOk : kCancel;
}

QString TEditForm::Text() const {
    return FUi->TextEdit->text();
}

void TEditForm::CheckFoundUserDevice() {
    TitledMessageBox(messages::kDeviceExists, QMessageBox::Information);
    FRefused = true;
}

void TEditForm::accept() {
    FRefused = false;
    emit Confirming();
    if (!FRefused)
        QDialog::accept();
}

}  // namespace vidomir
