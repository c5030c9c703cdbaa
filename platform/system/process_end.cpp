#include "platform/system/process_end.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/system/descriptor.h"

namespace vidomir {

// The system makes a process's descriptor readable when the process ends, whoever its parent is.
struct TProcessEnd::TWatch {
    explicit TWatch(TDescriptor descriptor)
        : Descriptor(std::move(descriptor)), Readable(Descriptor.Get(), QSocketNotifier::Read) {}

    TDescriptor Descriptor;
    QSocketNotifier Readable;
};

TProcessEnd::TProcessEnd(const std::vector<qint64>& ids, QObject* parent) : QObject(parent) {
    for (const qint64 id : ids) {
        // Through syscall(): the C library's header for it has no C linkage.
        TDescriptor descriptor(static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0)));
        if (!descriptor)
            continue;
        TWatch& watch = FWatches.emplace_back(std::move(descriptor));
        connect(&watch.Readable, &QSocketNotifier::activated, this, [this, &watch] {
            // It stays readable. Forgetting the watch takes the notifier down, so that comes later.
            watch.Readable.setEnabled(false);
            QMetaObject::invokeMethod(
                this, [this, &watch] { Forget(watch); }, Qt::QueuedConnection);
        });
    }
    if (FWatches.empty())
        QMetaObject::invokeMethod(this, &TProcessEnd::Ended, Qt::QueuedConnection);
}

TProcessEnd::~TProcessEnd() = default;

void TProcessEnd::Forget(const TWatch& watch) {
    FWatches.remove_if([&watch](const TWatch& each) { return &each == &watch; });
    if (FWatches.empty())
        emit Ended();
}

}  // namespace vidomir
