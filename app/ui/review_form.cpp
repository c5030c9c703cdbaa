#include "app/ui/review_form.h"

#include "common/messages.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "ui_review_form.h"

namespace vidomir {

TFormReview::TFormReview(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::FormReview>()) {
    FUi->setupUi(this);
    connect(FUi->ButtonReview, &QPushButton::clicked, this, [this] { OpenPage(messages::kFeedbackPage2); });
    connect(FUi->ButtonFeature, &QPushButton::clicked, this, [this] { OpenPage(messages::kFeedbackPage1); });
    connect(FUi->ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

TFormReview::~TFormReview() = default;

bool TFormReview::NeverAgain() const {
    return FUi->CheckBoxNoShow->isChecked();
}

void TFormReview::OpenPage(const QString& address) {
    OpenWebPage(address);
    accept();
}

}  // namespace vidomir
