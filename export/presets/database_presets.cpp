#include "export/presets/database_presets.h"

#include "common/messages.h"
#include "common/paths.h"
#include "common/texts.h"
#include "export/presets/list_tools.h"
#include "export/presets/preset_files.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr int kMaxRecentDevices = 9;
constexpr int kUserGroupIndex = 777;

constexpr const char* kPresetsFile = "Presets.dat";
constexpr const char* kUserFile = "User.dat";
constexpr const char* kLastFile = "Last.dat";
constexpr const char* kRecentFile = "Recent.lst";

QString DefaultGroupTag(int section) {
    return "SDG" + QString::number(section);
}

QString DefaultDeviceTag(int section) {
    return "SDD" + QString::number(section);
}

void Describe(TGroupDevices& group, const QString& name, const QString& iconFile) {
    group.Name = name;
    group.IconFile = iconFile;
    group.LoadIcon();
}

QStringList IconNames(const TDatabasePresets& database) {
    QStringList names;
    for (int s = 0; const TSectionGroups* section = database.GetSection(s); ++s) {
        for (const auto& group : section->Groups()) {
            names << GroupIconName(group->Name);
            for (const TDevicePtr& device : group->Devices())
                names << DeviceIconName(group->Name, device->FullName);
        }
    }
    return names;
}

}  // namespace

TGroupDevices* TSectionGroups::GetGroup(int index) const {
    return HasIndex(FGroups, index) ? FGroups[index].get() : nullptr;
}

int TSectionGroups::FindGroup(const QString& name) const {
    return IndexWhere(FGroups, [&](const auto& group) { return name.compare(group->Name, Qt::CaseInsensitive) == 0; });
}

int TSectionGroups::AddGroup(const QString& name) {
    if (FindGroup(name) >= 0)
        return -1;
    auto group = std::make_unique<TGroupDevices>();
    group->Name = name;
    return AddGroup(std::move(group));
}

int TSectionGroups::AddGroup(std::unique_ptr<TGroupDevices> groupDevices) {
    if (!groupDevices)
        return -1;
    groupDevices->Parent = this;
    FGroups.push_back(std::move(groupDevices));
    return CountGroups() - 1;
}

bool TSectionGroups::MoveGroup(int oldIndex, int newIndex) {
    return MoveItem(FGroups, oldIndex, newIndex);
}

std::unique_ptr<TGroupDevices> TSectionGroups::TakeGroup(int index) {
    if (!HasIndex(FGroups, index))
        return nullptr;
    std::unique_ptr<TGroupDevices> group = std::move(FGroups[index]);
    DeleteItem(FGroups, index);
    group->Parent = nullptr;
    return group;
}

bool TSectionGroups::ClearGroups() {
    return ClearItems(FGroups);
}

TDevicePtr TSectionGroups::GetDevice(const QString& groupName, const QString& deviceName) const {
    const TGroupDevices* group = GetGroup(FindGroup(groupName));
    return group ? group->GetDevice(deviceName) : nullptr;
}

TSectionGroups* TDatabasePresets::GetSection(int section) const {
    return HasIndex(FSections, section) ? FSections[section].get() : nullptr;
}

TSectionGroups* TDatabasePresets::RequireSection(int section) {
    while (std::ssize(FSections) < kSectionCount)
        FSections.push_back(std::make_unique<TSectionGroups>());
    return GetSection(section);
}

bool TDatabasePresets::ClearSections() {
    GroupRecent.ClearDevices();
    GroupForFind.ClearDevices();
    return ClearItems(FSections);
}

const TGroupDevices* TDatabasePresets::GetGroup(int section, int index) const {
    if (index == 0)
        return &GroupForFind;
    const TSectionGroups* groups = GetSection(section);
    return groups ? groups->GetGroup(index - 1) : nullptr;
}

QStringList TDatabasePresets::GetGroups(int section, bool showAdditionals) const {
    QStringList names;
    if (showAdditionals)
        names << GroupRecent.Name << GroupForFind.Name;
    for (int i = 1; const TGroupDevices* group = GetGroup(section, i); ++i)
        names << group->Name;
    return names;
}

QStringList TDatabasePresets::GetDevices(int section, int indexGroup) const {
    QStringList names;
    if (const TGroupDevices* group = GetGroup(section, indexGroup)) {
        for (const TDevicePtr& device : group->Devices())
            names << device->FullName;
    }
    return names;
}

int TDatabasePresets::CountGroups(int section) const {
    const TSectionGroups* groups = GetSection(section);
    return groups ? groups->CountGroups() : 0;
}

int TDatabasePresets::FindGroup(int section, const QString& name) const {
    const TSectionGroups* groups = GetSection(section);
    return groups ? groups->FindGroup(name) : -1;
}

int TDatabasePresets::AddGroup(int section, const QString& name) {
    TSectionGroups* groups = RequireSection(section);
    const int index = groups ? groups->AddGroup(name) : -1;
    if (index >= 0)
        groups->GetGroup(index)->Section = section;
    return index;
}

bool TDatabasePresets::DelGroup(int section, int index) {
    TSectionGroups* groups = GetSection(section);
    return groups && groups->DelGroup(index);
}

bool TDatabasePresets::MoveGroup(int section, int oldIndex, int newIndex) {
    return MoveGroup(section, oldIndex, section, newIndex);
}

bool TDatabasePresets::MoveGroup(int oldSection, int oldIndex, int newSection, int newIndex) {
    TSectionGroups* from = GetSection(oldSection);
    TSectionGroups* to = GetSection(newSection);
    std::unique_ptr<TGroupDevices> group = from && to ? from->TakeGroup(oldIndex) : nullptr;
    if (!group)
        return false;
    group->Section = newSection;
    return to->MoveGroup(to->AddGroup(std::move(group)), newIndex);
}

bool TDatabasePresets::ClearGroups(int section) {
    TSectionGroups* groups = GetSection(section);
    return groups && groups->ClearGroups();
}

void TDatabasePresets::FindDevices(const QString& text, int category) {
    GroupForFind.ClearDevices();
    for (int s = 0; const TSectionGroups* section = GetSection(s); ++s) {
        if (category != -1 && category != s)
            continue;
        for (const auto& group : section->Groups()) {
            for (const TDevicePtr& device : group->Devices()) {
                if (device->FullName.contains(text, Qt::CaseInsensitive) ||
                    device->ShortName.contains(text, Qt::CaseInsensitive))
                    GroupForFind.AddDevice(device);
            }
        }
    }
}

TDevicePtr TDatabasePresets::DeviceAt(int section, const QString& groupName, const QString& deviceName) const {
    const TSectionGroups* groups = GetSection(section);
    return groups ? groups->GetDevice(groupName, deviceName) : nullptr;
}

void TDatabasePresets::SetLastDevice(TDevicePtr newLastDevice) {
    if (!newLastDevice)
        return;
    LastDevice.CopyFrom(*newLastDevice);
    GroupRecent.DelDevice(GroupRecent.FindDevice(newLastDevice));
    GroupRecent.InsertDevice(0, std::move(newLastDevice));
    if (GroupRecent.CountDevices() > kMaxRecentDevices)
        GroupRecent.DelDevice(GroupRecent.CountDevices() - 1);
}

void TDatabasePresets::SetLastDevice(int section, const QString& groupName, const QString& deviceName) {
    SetLastDevice(DeviceAt(section, groupName, deviceName));
}

void TDatabasePresets::LoadFromPath(const QString& path, const QString& appDataPath) {
    LoadSections(path + kPresetsFile);
    if (!appDataPath.isEmpty() && FolderExists(appDataPath))
        LoadRecentAndUserGroups(appDataPath);
    Describe(GroupRecent, messages::kRecentPresets, path + "icon_recent.png");
    Describe(GroupUser, messages::kUserPresets, path + "icon_user.png");
    Describe(GroupForFind, messages::kSearchResults, path + "icon_find.png");
}

void TDatabasePresets::LoadSections(const QString& fileName) {
    ClearSections();
    ReadPresetFile(fileName, "Presets", [&](const TProjectFile& file, const TElementDocXML* root) {
        for (int n = 0; n < std::ssize(root->Elements()); ++n) {
            auto group = std::make_unique<TGroupDevices>();
            group->LoadFromXML(file, root, n);
            if (TSectionGroups* section = group->Section >= 0 ? RequireSection(group->Section) : nullptr)
                section->AddGroup(std::move(group));
        }
        for (int s = 0; TSectionGroups* section = GetSection(s); ++s) {
            section->DefaultGroup = file.ReadString(root, DefaultGroupTag(s), {});
            section->DefaultDevice = file.ReadString(root, DefaultDeviceTag(s), {});
        }
        if (const TElementDocXML* element = file.GetElementXML("DefaultPreset", root))
            DefaultSection = static_cast<int>(file.ReadInteger(element, "Section", -1));
        const TSectionGroups* section = GetSection(DefaultSection);
        if (const TDevicePtr device = section ? section->GetDefaultDevice() : nullptr)
            LastDevice.CopyFrom(*device);
    });
}

void TDatabasePresets::LoadRecentAndUserGroups(const QString& path) {
    GroupRecent.ClearDevices();
    GroupUser.ClearDevices();
    ReadPresetFile(path + kUserFile, "Presets", [&](const TProjectFile& file, const TElementDocXML* root) {
        GroupUser.LoadFromXML(file, root, kUserGroupIndex);
    });
    LoadLastDevice(path + kLastFile);

    const QStringList lines = ReadLines(path + kRecentFile);
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        GroupRecent.AddDevice(
            DeviceAt(static_cast<int>(ParseInteger(lines[i]).value_or(-1)), lines[i + 1], lines[i + 2]));
}

void TDatabasePresets::LoadLastDevice(const QString& fileName) {
    ReadPresetFile(fileName, "Last", [&](const TProjectFile& file, const TElementDocXML* root) {
        const QString groupName = file.ReadString(root, "Group", {});
        const TSectionGroups* section = GetSection(static_cast<int>(file.ReadInteger(root, "Section", -1)));
        TGroupDevices* group = section ? section->GetGroup(section->FindGroup(groupName)) : nullptr;
        if (!group || groupName.isEmpty())
            return;
        LastDevice.SetParent(group);
        LastDevice.LoadFromXML(file, root, 0);
        // The copy beside this file has served; the shipped icon, which IconFile may still name, must stay.
        QFile::remove(FolderOf(fileName) + DeviceIconName(group->Name, LastDevice.FullName));
    });
}

void TDatabasePresets::SaveToPath(const QString& path, const QString& appDataPath) const {
    WritePresetFile(path + kPresetsFile, "Presets", [&](TProjectFile& file, TElementDocXML* root) {
        int groupIndex = 0;
        for (int s = 0; const TSectionGroups* section = GetSection(s); ++s) {
            file.WriteString(root, DefaultGroupTag(s), section->DefaultGroup);
            file.WriteString(root, DefaultDeviceTag(s), section->DefaultDevice);
            for (const auto& group : section->Groups())
                group->SaveToXML(file, root, groupIndex++);
        }
        file.WriteInteger(file.AddElementXML("DefaultPreset", root), "Section", DefaultSection);
    });
    if (!appDataPath.isEmpty() && FolderExists(appDataPath))
        SaveRecentAndUserGroups(appDataPath);
}

void TDatabasePresets::SaveRecentAndUserGroups(const QString& path) const {
    WritePresetFile(path + kUserFile, "Presets", [&](TProjectFile& file, TElementDocXML* root) {
        GroupUser.SaveToXML(file, root, kUserGroupIndex);
    });
    WritePresetFile(path + kLastFile, "Last", [&](TProjectFile& file, TElementDocXML* root) {
        file.WriteString(root, "Group", LastDevice.Parent() ? LastDevice.Parent()->Name : QString());
        file.WriteInteger(root, "Section", LastDevice.Section());
        LastDevice.SaveToXML(file, root, 0);
    });

    QStringList lines;
    for (const TDevicePtr& device : GroupRecent.Devices()) {
        if (const TGroupDevices* group = device->Parent())
            lines << QString::number(group->Section) << group->Name << device->FullName;
    }
    if (!WriteLines(path + kRecentFile, lines))
        Fail("Не удалось записать файл " + path + kRecentFile);
}

void TDatabasePresets::RemoveFiles(const QString& path, const TDatabasePresets& newDataBase) const {
    const QStringList kept = IconNames(newDataBase);
    for (const QString& name : IconNames(*this)) {
        if (!kept.contains(name))
            QFile::remove(path + name);
    }
}

}  // namespace vidomir
