// Asks the user for a review or for a wish.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FormReview;
}

namespace vidomir {

class TFormReview : public QDialog {
    Q_OBJECT

public:
    explicit TFormReview(QWidget* parent = nullptr);
    ~TFormReview() override;

    bool NeverAgain() const;

private:
    void OpenPage(const QString& address);

    std::unique_ptr<Ui::FormReview> FUi;
};

}  // namespace vidomir
