// The folders that the file names in a document are relative to.
#pragma once

#include <QStringList>

namespace vidomir {

class TLvxPacked;

enum TLvxManagerFolderOption : quint8 {
    // These select lists, which are always worked in the order temp, advance, base.
    fmffBase = 1,
    fmffAdvance = 2,
    fmffTemp = 4,
    // These steer EnumPath.
    fmffRootFolder = 8,
    fmffSubFolder = 16,
    fmffRecursive = 32,
    fmffOverride = 64,
};
using TLvxManagerFolderFlag = QFlags<TLvxManagerFolderOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLvxManagerFolderFlag)

constexpr TLvxManagerFolderFlag kAllFolderLists = fmffBase | fmffAdvance | fmffTemp;

// A path is the system's, with slashes. A stored name has backslashes, and is read with either.
class TLvxManagerFolder {
public:
    TLvxManagerFolder();

    // The program's folders, at first its "Data"; the user's; and those of unpacked templates.
    QStringList& FolderBase() { return mFolderBase; }
    QStringList& FolderAdvance() { return mFolderAdvance; }
    QStringList& FolderTemp() { return mFolderTemp; }

    bool CheckPath(const QString& path, TLvxManagerFolderFlag flag) const;
    // The stored name of a path: relative to the first folder that holds it, else whole.
    QString PathExpand(const QString& path, TLvxManagerFolderFlag flag) const;
    // The path of a stored name: in the first folder that has such a file, else the name itself.
    QString PathCollapse(const QString& name, TLvxManagerFolderFlag flag) const;

    // The candidate folders for a relative folder name, each with its separator.
    QStringList EnumPath(const QString& name, TLvxManagerFolderFlag flag) const;
    // The stored names of the paths, sorted and without duplicates.
    QStringList EnumExpand(const QStringList& paths, TLvxManagerFolderFlag flag) const;
    // Searches the folder trees for a file of that name; empty when there is none.
    QString FindFile(const QString& fileName, TLvxManagerFolderFlag flag) const;

    // Copies a file from the source lists into every destination folder that lacks it.
    void Synchronization(const QString& name, TLvxManagerFolderFlag flagSrc, TLvxManagerFolderFlag flagDst) const;
    // Deletes the folders, and returns the lists of which all are gone.
    TLvxManagerFolderFlag Cleaner(TLvxManagerFolderFlag flag) const;

private:
    QStringList Folders(TLvxManagerFolderFlag flag) const;

    QStringList mFolderBase;
    QStringList mFolderAdvance;
    QStringList mFolderTemp;
};

// The process's one manager. It belongs to the GUI thread.
TLvxManagerFolder& ManagerFolder();

// The file that a stored name refers to, found in `lists`; empty for the empty name. A document read from a
// template (with a pack) refers only to files in those folders: a name that climbs out or is rooted, or one that
// is found in none of them, gives the empty path, so that nothing from elsewhere is shown or packed again.
QString ReadFileName(const QString& name, TLvxPacked* pack, TLvxManagerFolderFlag lists = kAllFolderLists);

// The name under which a document refers to a file; empty for the empty path. Without a pack it is relative to
// `looseLists`. With one, a file that lies in neither a base nor an advance folder is added to the pack.
QString StoreFileName(const QString& path, TLvxPacked* pack, TLvxManagerFolderFlag looseLists = kAllFolderLists);

}  // namespace vidomir
