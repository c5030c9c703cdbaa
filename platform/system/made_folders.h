// Folders that a job makes, perhaps among the user's own files, and removes when it ends. While the job runs they
// are named in a locked ledger in the private state folder, so that what a killed job left is removed by the next
// job that sweeps: only folders that a ledger names as made, the very ones, and in them only the entries that the
// job makes. What a folder holds never decides what is removed.
#pragma once

#include <QStringList>
#include <map>
#include <memory>

namespace vidomir {

class TLedger;

// The names, with wildcards, of the entries that a job makes in a folder of one kind; a matching folder is
// removed with all its content.
using TMadeEntries = std::map<QString, QStringList>;

class TMadeFolders {
public:
    // Throws, with a text fit for the user, when the ledger cannot be made.
    TMadeFolders();
    // Removes nothing: a job removes its folders itself, with Remove().
    ~TMadeFolders();

    // Makes the folder, never one that exists already, and names it in the ledger as of that kind. False when the
    // name is taken; throws on any other failure.
    bool Create(const QString& folder, const QString& kind);
    // Removes what it holds of the entries of its kind, and then the folder if that left it empty. Only a folder
    // that Create() made.
    void Remove(const QString& folder, const TMadeEntries& entries);

private:
    struct TIdentity {
        quint64 Device;
        quint64 Node;
        QString Kind;
    };
    void Rewrite();

    std::unique_ptr<TLedger> FLedger;
    std::map<QString, TIdentity> FFolders;
};

// Removes what the ledgers of ended jobs name, as Remove() would have done.
void RemoveMadeLeftovers(const TMadeEntries& entries);

}  // namespace vidomir
