// The reasons that the system gives for a failure, in the words of the interface.
#pragma once

#include <QString>

namespace vidomir {

// A sentence for the error number; one that this table lacks is named by its number alone, never in English.
QString SystemErrorText(int error);

}  // namespace vidomir
