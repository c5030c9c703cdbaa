#include "common/ui/time_edit.h"

#include <QKeyEvent>

#include "common/clock_text.h"

namespace vidomir {

TTimeEdit::TTimeEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask("99:99:99");
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ShowSeconds(0);
    connect(this, &QLineEdit::textEdited, this, &TTimeEdit::Typed);
}

void TTimeEdit::ShowSeconds(qint64 seconds) {
    if (FApplying)
        return;
    FTyping = false;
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

void TTimeEdit::Typed() {
    FTyping = true;
    // A blank is a digit still to come.
    if (text().size() != displayText().size())
        return;
    FApplying = true;
    emit TimeTyped();
    FApplying = false;
}

void TTimeEdit::Entered() {
    if (std::exchange(FTyping, false))
        emit TimeTyped();
}

void TTimeEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Entered();
    // Which passes Enter on to the window's default button.
    QLineEdit::keyPressEvent(event);
}

void TTimeEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Entered();
}

}  // namespace vidomir
