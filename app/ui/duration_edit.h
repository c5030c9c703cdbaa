// The spin edit for a slide's length in seconds.
#pragma once

#include <QSpinBox>

namespace vidomir {

// Takes digits only. Whatever is too large becomes the longest duration, and an empty edit the default one.
class TDurationEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit TDurationEdit(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& caret) const override;
    void fixup(QString& text) const override;
};

}  // namespace vidomir
