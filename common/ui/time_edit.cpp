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
    FSeconds = seconds;
    if (FApplying)
        return;
    FTyping = false;
    Show(seconds);
}

void TTimeEdit::Show(qint64 seconds) {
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

// A blank is a digit still to come.
bool TTimeEdit::Whole() const {
    return text().size() == displayText().size();
}

void TTimeEdit::Typed() {
    FTyping = true;
    if (!Whole())
        return;
    FApplying = true;
    emit TimeTyped();
    FApplying = false;
}

void TTimeEdit::Entered() {
    if (!std::exchange(FTyping, false))
        return;
    if (Whole())
        emit TimeTyped();
    else
        Show(FSeconds);
}

void TTimeEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Enter takes the time only: it does not go on to the window's default button.
    Entered();
    event->accept();
}

void TTimeEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another window over it does not take the user out of the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Entered();
}

}  // namespace vidomir
