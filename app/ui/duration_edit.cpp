#include "app/ui/duration_edit.h"

#include <algorithm>

#include "project/document/project_state.h"

namespace vidomir {

TDurationEdit::TDurationEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(1, TSlide::kMaxDurationSec);
}

QValidator::State TDurationEdit::validate(QString& text, int& caret) const {
    if (!std::ranges::all_of(std::as_const(text), [](QChar c) { return c >= '0' && c <= '9'; }))
        return QValidator::Invalid;
    if (text.toDouble() > maximum())
        text = QString::number(maximum());
    return QSpinBox::validate(text, caret);
}

void TDurationEdit::fixup(QString& text) const {
    text = QString::number(text.isEmpty() ? TSlide::kDefaultDurationSec : std::max(text.toInt(), minimum()));
}

}  // namespace vidomir
