// What the machine offers the program's work: processor cores and memory.
#pragma once

#include <QtGlobal>

namespace vidomir {

// The cores that this process may run on, which may be fewer than the machine has.
int UsableCores();
// The memory that could be taken without swapping; 0 when the system does not say.
qint64 AvailableMemoryBytes();

}  // namespace vidomir
