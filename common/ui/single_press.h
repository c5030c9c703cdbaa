// A Next button for which a double click is one press: its second press would go on from the page or step that
// the first one has only just shown, before the user has seen it.
#pragma once

class QAbstractButton;

namespace vidomir {

void PressOnceOnDoubleClick(QAbstractButton& button);

}  // namespace vidomir
