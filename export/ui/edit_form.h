// Asks for one line of text, such as a template's name.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class EditForm;
}

namespace vidomir {

class TEditForm : public QDialog {
    Q_OBJECT

public:
    // The results of ShowModalEx().
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit TEditForm(QWidget* parent = nullptr);
    ~TEditForm() override;

    int ShowModalEx(const QString& title, const QString& message, const QString& defaultText);
    QString Text() const;

    // For a receiver of Confirming: says that a device has this name already and keeps the dialog open.
    void CheckFoundUserDevice();

    void accept() override;

signals:
    // "OK" was pressed and the dialog is about to close.
    void Confirming();

private:
    std::unique_ptr<Ui::EditForm> FUi;
    bool FRefused = false;
};

}  // namespace vidomir
