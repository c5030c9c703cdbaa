// A job's ledger of what it has made: a locked hidden file in the user's private state folder, a line for each
// thing, its few words and its full path. The lock lasts as long as the job, so a ledger whose lock is free
// belongs to a job that has ended, and the next job removes what it lists. No folder is searched, so nothing that
// a folder carries decides what is removed.
#pragma once

#include <QByteArrayList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vidomir {

class THiddenFile;

// The words tell what was made, and which one.
struct TLedgerLine {
    QByteArrayList Words;
    QString Path;
};

class TLedger {
public:
    // ".vidomir-" + infix + a random part + extension, in the folder.
    TLedger(const QString& folder, const QString& infix, const QString& extension);
    ~TLedger();

    // False when it could not be made; Error() then tells why.
    explicit operator bool() const;
    int Error() const;

    // Makes the lines its whole content. A ledger that cannot be written only loses the clearing up after a
    // crash, never the job.
    void Rewrite(const std::vector<TLedgerLine>& lines) const;

private:
    std::unique_ptr<THiddenFile> FFile;
};

// What a sweep may spend on ledgers of one kind.
struct TLedgerBounds {
    // A ledger names a job's few things; anything longer is no ledger of ours.
    qint64 LongestLedger;
    // Only killed jobs leave ledgers, and each sweep removes those that it finds: a folder that holds more costs a
    // sweep no more than this.
    int MostLedgers = 64;
};

// Hands every line of each ended job's ledger of that kind in the folder to remove(), then deletes the ledger.
// Only lines of the ledgers' form come, with a whole path. The folder's names are read one by one, so its size
// costs no memory.
void SweepEndedLedgers(const QString& folder, const QString& infix, const QString& extension,
                       const TLedgerBounds& bounds, const std::function<void(const TLedgerLine&)>& remove);

}  // namespace vidomir
