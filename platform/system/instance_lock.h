// Tells the first process of a program from those that are started while it runs.
#pragma once

#include <QFile>

namespace vidomir {

// The system drops the lock when its process ends in any way, so a killed program never blocks the next one.
class TInstanceLock {
public:
    explicit TInstanceLock(const QString& name);

    // False too when the lock file cannot be made: that is no reason to refuse to start.
    bool AlreadyExists() const { return FAlreadyExists; }

private:
    QFile FFile;
    bool FAlreadyExists = false;
};

}  // namespace vidomir
