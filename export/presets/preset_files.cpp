#include "export/presets/preset_files.h"

#include "common/crc32.h"

namespace vidomir {

bool ReadPresetFile(const QString& fileName, const QString& rootName,
                    const std::function<void(const TProjectFile&, const TElementDocXML*)>& read) {
    if (!FileExists(fileName))
        return false;
    TProjectFile file(fileName);
    try {
        file.OpenFile(true);
    } catch (const std::runtime_error&) {
        return false;
    }
    const TElementDocXML* root = file.GetRoot();
    if (!root || root->Name() != rootName)
        return false;
    read(file, root);
    return true;
}

void WritePresetFile(const QString& fileName, const QString& rootName,
                     const std::function<void(TProjectFile&, TElementDocXML*)>& write) {
    TProjectFile file(fileName);
    file.OpenFile(false);
    write(file, file.AddElementXML(rootName, nullptr));
    file.FlushXML();
}

QString GroupIconName(const QString& groupName) {
    return QString::asprintf("%08X.png", StringCrc32(groupName));
}

QString DeviceIconName(const QString& groupName, const QString& deviceName) {
    return GroupIconName(groupName + " - " + deviceName);
}

}  // namespace vidomir
