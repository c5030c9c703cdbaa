#include "common/work_files.h"

#include "platform/system/files.h"
#include "platform/system/leftovers.h"

namespace vidomir {

TWorkFiles::TWorkFiles() = default;

TWorkFiles::~TWorkFiles() {
    RemoveAll();
}

QString TWorkFiles::Claim(const QString& wantedName) {
    const std::scoped_lock lock(FMutex);
    std::unique_ptr<TWorkList>& list = FLists[FolderOf(wantedName)];
    if (!list)
        list = std::make_unique<TWorkList>(FolderOf(wantedName));

    const QString extension = ExtensionOf(wantedName);
    QString name = wantedName;
    for (int number = 0; !list->Create(name); ++number)
        name = wantedName.chopped(extension.size()) + '_' + QString::number(number) + extension;
    return name;
}

void TWorkFiles::Remove(const QString& claimedName) {
    const std::scoped_lock lock(FMutex);
    const auto list = FLists.find(FolderOf(claimedName));
    if (list == FLists.end())
        return;
    list->second->Remove(claimedName);
    // The list goes with the last file that it names.
    if (list->second->Empty())
        FLists.erase(list);
}

void TWorkFiles::RemoveAll() {
    const std::scoped_lock lock(FMutex);
    FLists.clear();
}

}  // namespace vidomir
