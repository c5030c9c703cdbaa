#include "graphics/storage/find_file.h"

#include "platform/system/files.h"

namespace vidomir {
namespace {

QStringList Entries(const QString& folder, const QString& mask, QDir::Filters filters) {
    QStringList names = QDir(folder).entryList({mask}, filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::ranges::sort(names, NaturalLess);
    for (QString& name : names)
        name.prepend(WithSeparator(folder));
    return names;
}

}  // namespace

QStringList TLvxFindFile::SearchForFiles() const {
    if (Path.isEmpty())
        return {};
    QDir::Filters filters = QDir::Files;
    filters.setFlag(QDir::Hidden, FileAttr.testFlag(ffaHidden));
    filters.setFlag(QDir::Dirs, FileAttr.testFlag(ffaDirectory));
    QStringList found = Entries(Path, FileMask == "*.*" ? "*" : FileMask, filters);
    if (InSubFolders) {
        for (const QString& folder : Entries(Path, "*", QDir::Dirs | QDir::NoSymLinks))
            found += TLvxFindFile{folder, FileMask, FileAttr, true}.SearchForFiles();
    }
    return found;
}

}  // namespace vidomir
