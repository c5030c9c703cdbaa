#include "app/startup/single_instance.h"

#include <QFileInfo>

#include "app/link/recorder_link.h"

namespace vidomir {

void YieldToRunningEditor(const QString& argument) {
    // The running editor has another working folder.
    RestoreRunningEditor(argument.isEmpty() ? QString() : QFileInfo(DecodeProjectPath(argument)).absoluteFilePath());
    if (!argument.isEmpty())
        SendMessageProgram();
}

}  // namespace vidomir
