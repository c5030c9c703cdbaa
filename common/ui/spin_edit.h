// A spin edit for a whole number that never holds anything else.
#pragma once

#include <QSpinBox>

namespace vidomir {

// Takes digits only. A number that is too large becomes the maximum at once; one that is too small becomes the
// minimum as soon as no further digit could mend it, or the edit is left.
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    // What an edit that is left empty becomes.
    int DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(int value) { FDefaultValue = value; }

protected:
    QValidator::State validate(QString& text, int& caret) const override;
    void fixup(QString& text) const override;

private:
    int FDefaultValue = 0;
};

}  // namespace vidomir
