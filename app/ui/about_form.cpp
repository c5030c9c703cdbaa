#include "app/ui/about_form.h"

#include "common/messages.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "ui_about_form.h"

namespace vidomir {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    using namespace messages;
    Ui::AboutForm ui;
    ui.setupUi(this);
    ui.TextLabel1->setText(kProductName);
    ui.TextLabel3->setText(kVersionLabel + ": " + kVersion);
    ui.TextLabel5->setText(kAuthorLabel + ": " + kAuthorText);
    ui.CloseButton->setText(kClose);
    ui.CloseButton->setFocus();

    connect(ui.SiteLabel1, &QPushButton::clicked, this, [] { OpenWebPage(kMainPage); });
    connect(ui.SiteLabel2, &QPushButton::clicked, this, [] { OpenWebPage(kSupportPage); });
    connect(ui.CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vidomir
