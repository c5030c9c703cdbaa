// The editor runs once for each user: a second start hands its project to the first one and ends.
#pragma once

#include <QString>

namespace vidomir {

// The name of the lock that the first start holds.
inline constexpr auto kInstanceName = "V7d3Qm9Rk2Xw5Ns8Lb4ZCapselaProject";

// Brings the running editor forward and, with a project as the argument, has it open that project as its own open
// command does. The recorder, which may have passed the argument, is told to close.
void YieldToRunningEditor(const QString& argument);

}  // namespace vidomir
