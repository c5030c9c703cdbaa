#include "common/ui/time_edit.h"

#include "common/clock_text.h"

namespace vidomir {

TTimeEdit::TTimeEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask("99:99:99");
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ShowSeconds(0);
}

void TTimeEdit::ShowSeconds(qint64 seconds) {
    const QString wanted = SecondsToClockText(seconds);
    if (wanted == displayText())
        return;
    const int caret = cursorPosition();
    setText(wanted);
    setCursorPosition(caret);
}

QSize TTimeEdit::sizeHint() const {
    constexpr int kPadding = 24;
    return {fontMetrics().horizontalAdvance("00:00:00") + kPadding, QLineEdit::sizeHint().height()};
}

}  // namespace vidomir
