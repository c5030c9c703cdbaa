#include "common/work_files.h"

#include <cerrno>

#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/leftovers.h"
#include "platform/system/system_errors.h"

namespace vidomir {
namespace {

// The name that the list made, or the empty one with the reason.
QString ClaimIn(TWorkList& list, const QString& wantedName, int& error) {
    QString name = wantedName;
    for (int number = 0; (error = list.Create(name)) == EEXIST; ++number)
        name = NumberedName(wantedName, number);
    return error == 0 ? name : QString();
}

bool CannotWrite(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

}  // namespace

TWorkFiles::TWorkFiles() = default;

TWorkFiles::~TWorkFiles() {
    RemoveAll();
}

QString TWorkFiles::Claim(const QString& wantedName) {
    const std::scoped_lock lock(FMutex);
    if (!FList)
        FList = std::make_unique<TWorkList>();
    int error = 0;
    QString name = ClaimIn(*FList, wantedName, error);
    if (name.isEmpty() && CannotWrite(error))
        name = ClaimIn(*FList, TempFolder() + NameOf(wantedName), error);
    if (name.isEmpty())
        Fail(QString("Не удалось создать рабочий файл \"%1\". %2").arg(wantedName, SystemErrorText(error)));
    return name;
}

void TWorkFiles::Remove(const QString& claimedName) {
    const std::scoped_lock lock(FMutex);
    if (!FList)
        return;
    FList->Remove(claimedName);
    // The ledger goes with the last file that it names.
    if (FList->Empty())
        FList.reset();
}

void TWorkFiles::RemoveAll() {
    const std::scoped_lock lock(FMutex);
    FList.reset();
}

}  // namespace vidomir
