#include "platform/system/machine.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <cmath>
#include <optional>

namespace vidomir {
namespace {

QByteArray ReadSmallFile(const QString& fileName) {
    QFile file(fileName);
    // These files are a line or a few dozen; anything longer is not what they should be.
    constexpr qint64 kMostBytes = 64 * 1024;
    return file.open(QIODevice::ReadOnly) ? file.read(kMostBytes) : QByteArray();
}

std::optional<qint64> Number(const QByteArray& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

// The value of the line that starts with the key, such as "MemAvailable:   12345678 kB" or "inactive_file 4096".
std::optional<qint64> Field(const QByteArray& text, const QByteArray& key) {
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key))
            return Number(line.mid(key.size()).trimmed().split(' ').value(0));
    }
    return std::nullopt;
}

// The group's folder of the unified hierarchy, from a line "0::/path" of /proc/self/cgroup; empty for none.
QString GroupFolder(const QString& root) {
    const QString hierarchy = QDir::cleanPath(root + "/sys/fs/cgroup");
    for (const QByteArray& line : ReadSmallFile(root + "/proc/self/cgroup").split('\n')) {
        if (!line.startsWith("0::/"))
            continue;
        const QString folder = QDir::cleanPath(hierarchy + QString::fromUtf8(line.mid(3)));
        // A group outside the mounted hierarchy, as seen from inside another namespace, is not readable here.
        return folder.startsWith(hierarchy) ? folder : hierarchy;
    }
    return {};
}

// "max 100000" sets no limit; "800000 100000" allows eight cores' time in each period.
std::optional<int> CoresAllowed(const QString& folder) {
    const QList<QByteArray> parts = ReadSmallFile(folder + "/cpu.max").simplified().split(' ');
    const std::optional<qint64> quota = Number(parts.value(0));
    const std::optional<qint64> period = Number(parts.value(1));
    if (!quota || !period || *period == 0)
        return std::nullopt;
    return int(std::max<qint64>((*quota + *period - 1) / *period, 1));
}

// What the group's limit leaves. The cache of files that it has read or written counts as used, yet the kernel
// gives up its inactive part before it refuses memory.
std::optional<qint64> MemoryLeft(const QString& folder) {
    const std::optional<qint64> limit = Number(ReadSmallFile(folder + "/memory.max"));
    const std::optional<qint64> used = Number(ReadSmallFile(folder + "/memory.current"));
    if (!limit)
        return std::nullopt;
    const qint64 cache = Field(ReadSmallFile(folder + "/memory.stat"), "inactive_file ").value_or(0);
    return std::max<qint64>(*limit - std::max<qint64>(used.value_or(0) - cache, 0), 0);
}

}  // namespace

TMachine MachineUnder(const QString& root, int affinityCores) {
    TMachine machine{.Cores = std::max(affinityCores, 1),
                     .MemoryBytes = Field(ReadSmallFile(root + "/proc/meminfo"), "MemAvailable:").value_or(0) * 1024};
    const QString hierarchy = QDir::cleanPath(root + "/sys/fs/cgroup");
    QString folder = GroupFolder(root);
    // The kernel holds a group to its own limits and to those of every group above it.
    for (; !folder.isEmpty(); folder = folder == hierarchy ? QString() : QFileInfo(folder).path()) {
        if (const std::optional<int> cores = CoresAllowed(folder))
            machine.Cores = std::min(machine.Cores, *cores);
        if (const std::optional<qint64> left = MemoryLeft(folder)) {
            machine.MemoryBytes = machine.MemoryBytes > 0 ? std::min(machine.MemoryBytes, *left) : *left;
        }
    }
    return machine;
}

TMachine ThisMachine() {
    // Qt counts the cores of the process's affinity mask.
    return MachineUnder("/", QThread::idealThreadCount());
}

int UsableCores() {
    return ThisMachine().Cores;
}

}  // namespace vidomir
