// Lists the files of a folder, optionally with its sub-folders.
#pragma once

#include <QDir>

namespace vidomir {

// Plain files are always found; a member admits more. Only hidden entries and folders are special here.
enum TFileAttrKind : quint16 {
    ffaReadOnly = 1,
    ffaHidden = 2,
    ffaSysFile = 4,
    ffaDirectory = 16,
    ffaArchive = 32,
    ffaAnyFile = 511,
};
using TFileAttr = QFlags<TFileAttrKind>;

struct TLvxFindFile {
    QString Path = QDir::currentPath();
    // Wildcards, without regard to case; "*.*" also takes the names that have no dot.
    QString FileMask = "*.*";
    TFileAttr FileAttr = ffaAnyFile;
    // Links to folders are listed, but not entered.
    bool InSubFolders = false;

    // Full names; each folder's own entries, in natural order, come before those of its sub-folders.
    QStringList SearchForFiles() const;
};

}  // namespace vidomir
