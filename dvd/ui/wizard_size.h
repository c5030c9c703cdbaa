// The size of the slide editor's and the DVD wizard's windows, kept from one opening to the next.
#pragma once

#include <QString>

class QWidget;

namespace vidomir {

// Limits the window to between 600 x 450 and its screen, and gives it the stored "<name>Width" and "<name>Height".
void LoadWizardSize(QWidget& window, const QString& name);
void SaveWizardSize(const QWidget& window, const QString& name);

}  // namespace vidomir
