// An edit for a time written "hh:mm:ss", which the user types over its mask.
#pragma once

#include <QLineEdit>

namespace vidomir {

// text() drops the blanks of the mask, displayText() keeps them.
class TTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TTimeEdit(QWidget* parent = nullptr);

    // The time that the field stands for. Leaves the caret where it is. A time that comes of the user's own typing
    // is not shown: the field keeps what was typed until it is entered.
    void ShowSeconds(qint64 seconds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user has typed a whole time, or has entered a whole time with Enter or by leaving the field. Only in the
    // second case does the time that is shown next replace what was typed. A time with a blank is no time: entered,
    // the field shows again the time that it stands for.
    void TimeTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Whole() const;
    void Typed();
    void Entered();
    void Show(qint64 seconds);

    // The time last given by the owner.
    qint64 FSeconds = 0;
    // Typed since the field was last shown or entered.
    bool FTyping = false;
    // While the owner takes a time that is still being typed.
    bool FApplying = false;
};

}  // namespace vidomir
