#include "app/ui/finish_form.h"

#include "ui_finish_form.h"

namespace vidomir {

TFormFinishConvert::TFormFinishConvert(QWidget* parent) : QDialog(parent) {
    Ui::FormFinishConvert ui;
    ui.setupUi(this);
    connect(ui.ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vidomir
