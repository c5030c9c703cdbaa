#include "common/work_files.h"

#include <QFile>
#include <QFileInfo>

#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {

QString TWorkFiles::Claim(const QString& wantedName) {
    const std::scoped_lock lock(FMutex);
    if (const auto claimed = FClaimedByWanted.find(wantedName); claimed != FClaimedByWanted.end())
        return claimed->second;

    const QString extension = ExtensionOf(wantedName);
    QString name = wantedName;
    for (int number = 1; !QFile(name).open(QFile::WriteOnly | QFile::NewOnly); ++number) {
        if (const QFileInfo taken(name); !taken.exists() && !taken.isSymLink())
            Fail(QString("Не удалось создать рабочий файл \"%1\".").arg(name));
        name = wantedName.chopped(extension.size()) + '~' + QString::number(number) + extension;
    }
    return FClaimedByWanted[wantedName] = name;
}

void TWorkFiles::Remove(const QString& claimedName) {
    const std::scoped_lock lock(FMutex);
    if (std::erase_if(FClaimedByWanted, [&](const auto& entry) { return entry.second == claimedName; }) > 0)
        QFile::remove(claimedName);
}

void TWorkFiles::RemoveAll() {
    const std::scoped_lock lock(FMutex);
    for (const auto& [wanted, claimed] : std::exchange(FClaimedByWanted, {}))
        QFile::remove(claimed);
}

}  // namespace vidomir
