// Fitting the buttons of a freshly loaded template to what is being made.
#pragma once

#include "dvd/templates/template_library.h"

namespace vidomir {

// Drops the buttons and pages that would lead nowhere, and puts the project's name and picture on a DVD menu's
// title buttons. The picture is written into the work folder.
void PrepareButtons(TLvxView& view, TTemplateKind kind, const TTemplateSubject& subject, const QString& workFolder);

}  // namespace vidomir
