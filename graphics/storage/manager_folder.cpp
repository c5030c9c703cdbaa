#include "graphics/storage/manager_folder.h"

#include "common/paths.h"
#include "graphics/storage/crc_stream.h"
#include "graphics/storage/file_utils.h"
#include "graphics/storage/find_file.h"
#include "graphics/storage/packed.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// A whole name is first looked for under the folders as well, less its drive or root.
QString WithoutRoot(const QString& path) {
    if (path.size() > 2 && path[1] == ':')
        return path.mid(3);
    return path.startsWith('/') ? path.mid(1) : path;
}

}  // namespace

TLvxManagerFolder::TLvxManagerFolder() : mFolderBase{ProgramPath() + "Data/"} {}

QStringList TLvxManagerFolder::Folders(TLvxManagerFolderFlag flag) const {
    QStringList folders;
    if (flag & fmffTemp)
        folders += mFolderTemp;
    if (flag & fmffAdvance)
        folders += mFolderAdvance;
    if (flag & fmffBase)
        folders += mFolderBase;
    folders.removeAll(QString());
    for (QString& folder : folders)
        folder = WithSeparator(folder);
    return folders;
}

bool TLvxManagerFolder::CheckPath(const QString& path, TLvxManagerFolderFlag flag) const {
    return PathExpand(path, flag).size() < path.size();
}

QString TLvxManagerFolder::PathExpand(const QString& path, TLvxManagerFolderFlag flag) const {
    const QString name = SlashToBackslash(path);
    for (const QString& folder : Folders(flag)) {
        if (name.startsWith(SlashToBackslash(folder)))
            return name.mid(folder.size());
    }
    return name;
}

QString TLvxManagerFolder::PathCollapse(const QString& name, TLvxManagerFolderFlag flag) const {
    if (name.isEmpty())
        return name;
    const QString path = FromStoredPath(name);
    const QString fileName = NameOf(path);
    for (const QString& folder : EnumPath(WithoutRoot(FolderOf(path)), flag | fmffRootFolder)) {
        if (fileName.isEmpty() || (flag & fmffOverride) || FileExists(folder + fileName))
            return folder + fileName;
    }
    return path;
}

QStringList TLvxManagerFolder::EnumPath(const QString& name, TLvxManagerFolderFlag flag) const {
    QStringList candidates;
    for (const QString& folder : Folders(flag)) {
        const QString root = folder + AddTrailingBackslash(name);
        if ((flag & fmffOverride) || ((flag & fmffRootFolder) && FolderExists(root)))
            candidates << root;
        if (!(flag & fmffSubFolder))
            continue;
        for (const QString& entry :
             TLvxFindFile{root, "*", ffaDirectory, flag.testFlag(fmffRecursive)}.SearchForFiles()) {
            if (FolderExists(entry))
                candidates << WithSeparator(entry);
        }
    }
    return candidates;
}

QStringList TLvxManagerFolder::EnumExpand(const QStringList& paths, TLvxManagerFolderFlag flag) const {
    QStringList names;
    for (const QString& path : paths)
        names << PathExpand(path, flag);
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TLvxManagerFolder::FindFile(const QString& fileName, TLvxManagerFolderFlag flag) const {
    const QString wanted = NameOf(FromStoredPath(fileName));
    for (const QString& folder : Folders(flag)) {
        for (const QString& found : TLvxFindFile{.Path = folder, .InSubFolders = true}.SearchForFiles()) {
            if (NameOf(found) == wanted)
                return found;
        }
    }
    return {};
}

void TLvxManagerFolder::Synchronization(const QString& name, TLvxManagerFolderFlag flagSrc,
                                        TLvxManagerFolderFlag flagDst) const {
    const QString source = PathCollapse(name, flagSrc);
    for (const QString& folder : Folders(flagDst)) {
        if (const std::optional<QString> destination = PathInside(folder, name); destination && FileExists(source)) {
            CreateFolderPath(FolderOf(*destination));
            // Never overwrites.
            QFile::copy(source, *destination);
        }
    }
}

TLvxManagerFolderFlag TLvxManagerFolder::Cleaner(TLvxManagerFolderFlag flag) const {
    const auto remove = [](const QString& folder) { return DeleteFolder(folder, true, true, true); };
    TLvxManagerFolderFlag cleaned;
    for (const TLvxManagerFolderOption list : {fmffTemp, fmffAdvance, fmffBase})
        cleaned.setFlag(list, (flag & list) && std::ranges::all_of(Folders(list), remove));
    return cleaned;
}

TLvxManagerFolder& ManagerFolder() {
    static TLvxManagerFolder manager;
    return manager;
}

QString StoreFileName(const QString& path, TLvxPacked* pack, TLvxManagerFolderFlag looseLists) {
    const TLvxManagerFolder& manager = ManagerFolder();
    if (path.isEmpty() || !pack)
        return manager.PathExpand(path, looseLists);
    if (manager.CheckPath(path, fmffBase | fmffAdvance))
        return manager.PathExpand(path, fmffBase | fmffAdvance);

    const QString extension = ExtensionOf(path);
    const QString name = manager.CheckPath(path, fmffTemp)
                             ? manager.PathExpand(path, fmffTemp)
                             : QString::asprintf("%08X", Crc32String(path.chopped(extension.size()))) + extension;
    pack->AddFile(path, name);
    return name;
}

QString ReadFileName(const QString& name, TLvxPacked* pack, TLvxManagerFolderFlag lists) {
    const QString path = ManagerFolder().PathCollapse(name, lists);
    if (!pack)
        return path;
    // PathCollapse hands back what it finds nowhere, which would then be looked for in the current folder.
    const bool inside = PathInside({}, name).has_value() && path != FromStoredPath(name);
    return inside ? path : QString();
}

}  // namespace vidomir
