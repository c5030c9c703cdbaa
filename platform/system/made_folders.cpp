#include "platform/system/made_folders.h"

#include <QDir>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/errors.h"
#include "platform/system/file_checks.h"
#include "platform/system/folders.h"
#include "platform/system/ledger.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

constexpr const char* kLedgerInfix = "made-";
constexpr const char* kLedgerExtension = ".list";
constexpr TLedgerBounds kBounds{.LongestLedger = 1 << 16};
// A DVD's folders hold a few dozen entries; a sweep does bounded work whatever it meets.
constexpr int kMostEntries = 10'000;

QString LedgerFolder() {
    const QString folder = StateFolder() + "made/";
    QDir().mkpath(folder);
    return folder;
}

// Removes the entry, a folder with all it holds, never through a link. Counts down the entries that it may touch.
void RemoveTree(const QString& path, int& budget) {
    struct stat status {};
    if (--budget < 0 || lstat(Encoded(path).constData(), &status) != 0 || status.st_uid != geteuid())
        return;
    if (S_ISDIR(status.st_mode)) {
        const QDir folder(path);
        for (const QString& name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
            RemoveTree(path + '/' + name, budget);
        rmdir(Encoded(path).constData());
    } else {
        unlink(Encoded(path).constData());
    }
}

// The folder, when it is still the one that was made.
void RemoveMade(const QString& folder, quint64 device, quint64 node, const QStringList& entries) {
    struct stat status {};
    if (lstat(Encoded(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        status.st_dev != device || status.st_ino != node)
        return;
    int budget = kMostEntries;
    const QDir made(folder);
    for (const QString& name : made.entryList(
             entries, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
             QDir::NoSort))
        RemoveTree(folder + '/' + name, budget);
    rmdir(Encoded(folder).constData());
}

// A line: device, node and kind of the folder at the path.
void RemoveListed(const TLedgerLine& line, const TMadeEntries& entries) {
    if (line.Words.size() != 3)
        return;
    bool read[2] = {};
    const quint64 device = line.Words[0].toULongLong(&read[0]);
    const quint64 node = line.Words[1].toULongLong(&read[1]);
    const auto kind = entries.find(QString::fromUtf8(line.Words[2]));
    if (read[0] && read[1] && kind != entries.end())
        RemoveMade(line.Path, device, node, kind->second);
}

}  // namespace

TMadeFolders::TMadeFolders() : FLedger(std::make_unique<TLedger>(LedgerFolder(), kLedgerInfix, kLedgerExtension)) {
    if (!*FLedger)
        Fail(QString("Не удалось создать рабочий файл в папке \"%1\". %2")
                 .arg(LedgerFolder(), SystemErrorText(FLedger->Error())));
}

TMadeFolders::~TMadeFolders() = default;

bool TMadeFolders::Create(const QString& folder, const QString& kind) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    struct stat status {};
    if (mkdir(Encoded(path).constData(), 0777) != 0 || lstat(Encoded(path).constData(), &status) != 0) {
        if (errno == EEXIST)
            return false;
        Fail(QString("Не удалось создать папку \"%1\". %2").arg(path, SystemErrorText(errno)));
    }
    FFolders[path] = {status.st_dev, status.st_ino, kind};
    Rewrite();
    return true;
}

void TMadeFolders::Remove(const QString& folder, const TMadeEntries& entries) {
    const auto made = FFolders.find(QDir::cleanPath(QDir(folder).absolutePath()));
    if (made == FFolders.end())
        return;
    if (const auto kind = entries.find(made->second.Kind); kind != entries.end())
        RemoveMade(made->first, made->second.Device, made->second.Node, kind->second);
    FFolders.erase(made);
    Rewrite();
}

void TMadeFolders::Rewrite() {
    std::vector<TLedgerLine> lines;
    for (const auto& [path, identity] : FFolders)
        lines.push_back(
            {{QByteArray::number(identity.Device), QByteArray::number(identity.Node), identity.Kind.toUtf8()}, path});
    FLedger->Rewrite(lines);
}

void RemoveMadeLeftovers(const TMadeEntries& entries) {
    SweepEndedLedgers(LedgerFolder(), kLedgerInfix, kLedgerExtension, kBounds,
                      [&entries](const TLedgerLine& line) { RemoveListed(line, entries); });
}

}  // namespace vidomir
