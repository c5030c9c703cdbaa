// An edit for a time written "hh:mm:ss".
#pragma once

#include <QLineEdit>

namespace vidomir {

// textEdited() tells of what the user types. text() drops the blanks of the mask, displayText() keeps them.
class TTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TTimeEdit(QWidget* parent = nullptr);

    // The caret stays where it is, so the text may be corrected after every key.
    void ShowSeconds(qint64 seconds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace vidomir
