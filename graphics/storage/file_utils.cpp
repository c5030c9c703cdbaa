#include "graphics/storage/file_utils.h"

#include <QDir>

#include "common/paths.h"

namespace vidomir {
namespace {

QString FirstFreeName(const QString& stem, const QString& extension) {
    QString name = stem + extension;
    for (int number = 0; QFileInfo::exists(name); ++number)
        name = stem + '_' + QString::number(number) + extension;
    return name;
}

QString SystemFolder(TSpecialFolder folder) {
    switch (folder) {
        case TSpecialFolder::Documents: return DocumentsFolder();
        case TSpecialFolder::Videos: return VideosFolder();
        default: return AppDataFolder();
    }
}

}  // namespace

QString GetSpecialFolder(TSpecialFolder folder) {
    const QString path = SystemFolder(folder);
    return FolderExists(path) || CreateFolderPath(path) ? path : AppDataFolder();
}

QString SlashToBackslash(QString path) {
    return path.replace('/', '\\');
}

QString AddTrailingBackslash(const QString& folder) {
    return WithSeparator(FromStoredPath(folder));
}

QString ExtractFileTitle(const QString& path) {
    return ExtractFileNameNoExt(FromStoredPath(path));
}

bool CreateFolderPath(const QString& path) {
    return !path.isEmpty() && !FolderExists(path) && CreatePathLevels(path);
}

bool CreateFileWithFolders(const QString& fileName) {
    CreateFolderPath(FolderOf(fileName));
    return QFile(fileName).open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

bool DeleteFolder(const QString& path, bool clearAttributes, bool stopOnError, bool removeRoot) {
    // With a separator at its end, the name of a link would stand for the folder it points to.
    QString folder = path;
    while (folder.endsWith('/'))
        folder.chop(1);
    if (!FolderExists(folder))
        return true;
    if (QFileInfo(folder).isSymLink())
        return !removeRoot || QFile::remove(folder);
    // Here it is the folder's protection, not the file's, that prevents a deletion.
    if (clearAttributes)
        QFile::setPermissions(folder,
                              QFile::permissions(folder) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    bool deleted = true;
    constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(kEverything)) {
        deleted &= entry.isDir() ? DeleteFolder(entry.filePath(), clearAttributes, stopOnError, true)
                                 : QFile::remove(entry.filePath());
        if (!deleted && stopOnError)
            return false;
    }
    return deleted && (!removeRoot || QDir().rmdir(folder));
}

QString UniqueFolderName(const QString& folder, const QString& name) {
    return WithSeparator(FirstFreeName(WithSeparator(folder) + name, {}));
}

QString UniqueFileName(const QString& folder, const QString& name, const QString& extension) {
    return FirstFreeName(WithSeparator(folder) + name, extension);
}

}  // namespace vidomir
