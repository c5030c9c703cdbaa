#include "common/ui/spin_edit.h"

#include <algorithm>

namespace vidomir {

QValidator::State TSpinEdit::validate(QString& text, int& caret) const {
    if (!std::ranges::all_of(std::as_const(text), [](QChar c) { return c >= '0' && c <= '9'; }))
        return QValidator::Invalid;
    const QString largest = QString::number(maximum());
    if (text.toDouble() > maximum())
        text = largest;
    else if (text.size() >= largest.size() && text.toInt() < minimum())
        text = QString::number(minimum());
    caret = std::min(caret, static_cast<int>(text.size()));
    return QSpinBox::validate(text, caret);
}

void TSpinEdit::fixup(QString& text) const {
    text = QString::number(text.isEmpty() ? FDefaultValue : std::max(text.toInt(), minimum()));
}

}  // namespace vidomir
