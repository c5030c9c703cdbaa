#include "platform/system/instance_lock.h"

#include <cerrno>

#include <sys/file.h>

#include "platform/system/folders.h"

namespace vidomir {

// Qt opens files close-on-exec, so the programs that this one starts do not inherit the lock.
TInstanceLock::TInstanceLock(const QString& name) : FFile(RuntimeFolder() + name + ".lock") {
    FAlreadyExists =
        FFile.open(QFile::ReadWrite) && flock(FFile.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace vidomir
