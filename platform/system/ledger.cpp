#include "platform/system/ledger.h"

#include <QFile>
#include <cstring>

#include <dirent.h>
#include <sys/file.h>

#include "platform/system/file_checks.h"
#include "platform/system/files.h"
#include "platform/system/leftovers.h"

namespace vidomir {
namespace {

// The very form that a ledger of the kind is given: the infix where a hidden file's random part begins.
bool IsLedgerName(QStringView name, const QString& infix, const QString& extension) {
    const QString prefix = QString::fromLatin1(kHiddenPrefix);
    if (!name.startsWith(prefix) || !name.sliced(prefix.size()).startsWith(infix) || !name.endsWith(extension))
        return false;
    const QString withoutInfix = prefix + name.sliced(prefix.size() + infix.size()).toString();
    return withoutInfix.size() == prefix.size() + kHiddenRandomDigits + extension.size() &&
           IsHiddenFileName(withoutInfix);
}

void HandLines(const QByteArray& ledger, const std::function<void(const TLedgerLine&)>& remove) {
    for (const QByteArray& line : ledger.split('\n')) {
        QByteArrayList words = line.split(' ');
        if (words.size() < 2)
            continue;
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(words.takeLast()));
        if (path.startsWith('/') && !path.contains(QChar::Null))
            remove({std::move(words), path});
    }
}

struct TCloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

TLedger::TLedger(const QString& folder, const QString& infix, const QString& extension)
    : FFile(std::make_unique<THiddenFile>(folder, infix, extension)) {}

TLedger::~TLedger() = default;

TLedger::operator bool() const {
    return bool(*FFile);
}

int TLedger::Error() const {
    return FFile->Error();
}

void TLedger::Rewrite(const std::vector<TLedgerLine>& lines) const {
    QByteArray content;
    for (const TLedgerLine& line : lines)
        content += line.Words.join(' ') + ' ' + line.Path.toUtf8().toPercentEncoding() + '\n';
    if (*FFile)
        std::ignore = FFile->Rewrite(content);
}

void SweepEndedLedgers(const QString& folder, const QString& infix, const QString& extension,
                       const TLedgerBounds& bounds, const std::function<void(const TLedgerLine&)>& remove) {
    const std::unique_ptr<DIR, TCloseFolder> directory(opendir(Encoded(folder).constData()));
    if (!directory)
        return;
    const QString prefix = WithSeparator(folder);
    int examined = 0;
    while (const dirent* entry = readdir(directory.get())) {
        // Links, folders and the like are never ours, and most names are not even near.
        if ((entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) ||
            std::strncmp(entry->d_name, kHiddenPrefix, std::strlen(kHiddenPrefix)) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsLedgerName(name, infix, extension))
            continue;
        if (++examined > bounds.MostLedgers)
            return;
        struct stat status {};
        const TDescriptor ledger = OpenOwn(prefix + name, status);
        // A held lock is a job that still runs.
        if (!ledger || flock(ledger.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        HandLines(ReadUpTo(ledger.Get(), bounds.LongestLedger), remove);
        RemoveIfStill(prefix + name, IdentityOf(ledger.Get()));
    }
}

}  // namespace vidomir
