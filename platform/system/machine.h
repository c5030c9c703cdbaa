// What the machine offers the program's work: processor cores and memory, within the limits that its control
// group sets, as in a container.
#pragma once

#include <QString>

namespace vidomir {

struct TMachine {
    int Cores = 1;
    // What could be taken without swapping or passing a limit; 0 when the system does not say.
    qint64 MemoryBytes = 0;
};

// What this process may use now: the smaller of the cores of its affinity mask and of the processor time that its
// control group and each group above it allow, and of the system's available memory and what their memory limits
// leave.
TMachine ThisMachine();
// The same, read from the system's files under `root` (its "proc" and "sys/fs/cgroup"), for a process whose
// affinity mask holds that many cores.
TMachine MachineUnder(const QString& root, int affinityCores);

// ThisMachine().Cores.
int UsableCores();

}  // namespace vidomir
