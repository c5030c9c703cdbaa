// The program's settings. Most of them are kept for the recorder, which reads the same key.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FormSet;
}

namespace vidomir {

class TFormSet : public QDialog {
    Q_OBJECT

public:
    explicit TFormSet(QWidget* parent = nullptr);
    ~TFormSet() override;

private:
    void LoadProgramSettings();
    void SaveProgramSettings();
    void RestoreDefaults();
    void UpdateButton();

    std::unique_ptr<Ui::FormSet> FUi;
};

}  // namespace vidomir
