#include "export/presets/device_presets.h"

#include "export/presets/codecs.h"
#include "export/presets/database_presets.h"
#include "export/presets/list_tools.h"
#include "export/presets/preset_files.h"
#include "platform/raster/picture_file.h"

namespace vidomir {
namespace {

constexpr QSize kLargestSiteFrame{1920, 1080};

QStringList DistinctValues(const std::vector<TPreset>& presets, QString TOutputOptions::*field) {
    QStringList values;
    for (const TPreset& preset : presets)
        values << preset.OO.*field;
    values.removeDuplicates();
    return values;
}

QSize SiteFrameSize(int height, double aspect) {
    QSize size(RoundToEights(height * aspect), height);
    if (size.width() > kLargestSiteFrame.width())
        size = {kLargestSiteFrame.width(), RoundToEights(kLargestSiteFrame.width() / aspect)};
    if (size.height() > kLargestSiteFrame.height())
        size = {RoundToEights(kLargestSiteFrame.height() * aspect), kLargestSiteFrame.height()};
    return size;
}

QString DeviceTag(int index) {
    return "Device" + QString::number(index);
}

// An icon that is copied as it is, undecoded; a real one takes some kilobytes.
constexpr qint64 kMaxIconBytes = 16 << 20;

QString GroupTag(int index) {
    return "Group" + QString::number(index);
}

}  // namespace

void TPresetIcon::LoadIcon() {
    if (FileExists(IconFile))
        IconImage = ReadPicture(IconFile);
    else
        IconFile.clear();
}

void TPresetIcon::LoadIconBeside(const TProjectFile& file, const QString& iconName) {
    IconFile = FolderOf(file.FileName()) + iconName;
    LoadIcon();
}

// An icon that cannot be stored is no reason to lose the presets.
void TPresetIcon::SaveIconBeside(const TProjectFile& file, const QString& iconName) const {
    const QString target = FolderOf(file.FileName()) + iconName;
    if (IconImage.width() > 1 && IconImage.height() > 1)
        std::ignore = WritePicture(target, IconImage, {.Alpha = true});
    else if (const std::optional<QByteArray> content = ReadWholeFile(IconFile, kMaxIconBytes))
        std::ignore = TryWriteWholeFile(target, *content);
}

TDevicePresets::TDevicePresets(TGroupDevices* parent) : FParent(parent) {}

TGroupDevices* TDevicePresets::Parent() const {
    return static_cast<TGroupDevices*>(FParent.data());
}

void TDevicePresets::SetParent(TGroupDevices* parent) {
    FParent = parent;
}

int TDevicePresets::Section() const {
    return Parent() ? Parent()->Section : -1;
}

TPreset* TDevicePresets::GetPreset(int index) {
    return ItemAt(FPresets, index);
}

const TPreset* TDevicePresets::GetPreset(int index) const {
    return ItemAt(FPresets, index);
}

int TDevicePresets::AddPreset(const TPreset& preset) {
    FPresets.push_back(preset);
    return CountPresets() - 1;
}

void TDevicePresets::DelPreset(int index) {
    DeleteItem(FPresets, index);
}

void TDevicePresets::MovePreset(int oldIndex, int newIndex) {
    MoveItem(FPresets, oldIndex, newIndex);
}

int TDevicePresets::GetDefaultPreset() const {
    return FPresets.empty() ? -1 : std::max(IndexWhere(FPresets, &TPreset::Default), 0);
}

void TDevicePresets::SetDefaultPreset(int index) {
    if (!HasIndex(FPresets, index))
        return;
    for (TPreset& preset : FPresets)
        preset.Default = &preset == &FPresets[index];
}

QStringList TDevicePresets::GetPresetNames() const {
    QStringList names;
    for (const TPreset& preset : FPresets)
        names << preset.GetName();
    return names;
}

QStringList TDevicePresets::GetVideoCodecList() const {
    return DistinctValues(FPresets, &TOutputOptions::VideoCodec);
}

QStringList TDevicePresets::GetAudioCodecList() const {
    return DistinctValues(FPresets, &TOutputOptions::AudioCodec);
}

QStringList TDevicePresets::GetVideoSizeList() const {
    return DistinctValues(FPresets, &TOutputOptions::FrameSize);
}

void TDevicePresets::CopyFrom(const TDevicePresets& device) {
    *this = device;
    for (TPreset& preset : FPresets)
        preset.IsSetAutoSettings = false;
    RaiseMaxFrameSize();
}

void TDevicePresets::RaiseMaxFrameSize() {
    QSize largest = ParseFrameSizeText(FMaxFrameSize);
    for (const TPreset& preset : FPresets)
        largest = largest.expandedTo(ParseFrameSizeText(preset.OO.FrameSize));
    FMaxFrameSize = FormatSizeText(largest);
}

// The last group of the sites holds presets whose sizes are meant as they stand.
bool TDevicePresets::FollowsSourceShape() const {
    const TSectionGroups* section = Section() == kSitesSection ? Parent()->Parent : nullptr;
    return section && section->GetGroup(section->CountGroups() - 1) != Parent();
}

void TDevicePresets::SetFrameSize(QSize size, float frameRate, bool checkSize) {
    const bool reshape = checkSize && !size.isEmpty() && FollowsSourceShape();
    for (TPreset& preset : FPresets) {
        if (reshape) {
            const double aspect = static_cast<double>(size.width()) / size.height();
            preset.OO.FrameSize = FormatSizeText(SiteFrameSize(preset.FirstFrameSize.height(), aspect));
        }
        preset.SetFrameSize(size, frameRate);
    }
}

QString TDevicePresets::IconName() const {
    return DeviceIconName(Parent() ? Parent()->Name : QString(), FullName);
}

void TDevicePresets::LoadFromXML(const TProjectFile& file, const TElementDocXML* element, int deviceIndex) {
    if (!element || deviceIndex < 0)
        return;
    ClearPresets();
    const TElementDocXML* device = file.GetElementXML(DeviceTag(deviceIndex), element);
    if (!device)
        return;
    FullName = file.ReadString(device, "FullName", "???");
    ShortName = file.ReadString(device, "ShortName", "???");
    for (const auto& child : device->Elements()) {
        if (child->Name().contains("Preset"))
            FPresets.emplace_back().LoadFromXML(file, device, child->Name());
    }
    FMaxFrameSize = file.ReadString(device, "MFS", {});
    RaiseMaxFrameSize();
    if (Parent())
        LoadIconBeside(file, IconName());
    else
        LoadIcon();
}

void TDevicePresets::SaveToXML(TProjectFile& file, TElementDocXML* element, int deviceIndex) const {
    if (!element || deviceIndex < 0)
        return;
    TElementDocXML* device = file.AddElementXML(DeviceTag(deviceIndex), element);
    SaveIconBeside(file, IconName());
    file.WriteString(device, "FullName", FullName);
    file.WriteString(device, "ShortName", ShortName);
    for (int i = 0; i < CountPresets(); ++i)
        FPresets[i].SaveToXML(file, device, "Preset" + QString::number(i));
    file.WriteString(device, "MFS", FMaxFrameSize);
}

bool TDevicePresets::LoadFromFile(const QString& fileName, const TSectionGroups* sectionGroups) {
    bool loaded = false;
    ReadPresetFile(fileName, "PresetData", [&](const TProjectFile& file, const TElementDocXML* root) {
        const TElementDocXML* data = file.GetElementXML("Data", root);
        if (!data || !file.GetElementXML(DeviceTag(0), data))
            return;
        // The group comes first: the icon's name is made from it.
        if (const QString groupName = file.ReadString(data, "GroupName", {}); !groupName.isEmpty())
            SetParent(sectionGroups ? sectionGroups->GetGroup(sectionGroups->FindGroup(groupName)) : nullptr);
        LoadFromXML(file, data, 0);
        loaded = true;
    });
    return loaded;
}

bool TDevicePresets::SaveToFile(const QString& fileName) const {
    try {
        WritePresetFile(fileName, "PresetData", [&](TProjectFile& file, TElementDocXML* root) {
            TElementDocXML* data = file.AddElementXML("Data", root);
            SaveToXML(file, data, 0);
            if (Parent())
                file.WriteString(data, "GroupName", Parent()->Name);
        });
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

TDevicePtr TGroupDevices::GetDevice(int index) const {
    return HasIndex(FDevices, index) ? FDevices[index] : nullptr;
}

int TGroupDevices::FindDevice(const QString& name) const {
    return IndexWhere(FDevices, [&](const TDevicePtr& device) {
        return name.compare(device->FullName, Qt::CaseInsensitive) == 0 ||
               name.compare(device->ShortName, Qt::CaseInsensitive) == 0;
    });
}

int TGroupDevices::FindDevice(const TDevicePtr& device) const {
    return IndexWhere(FDevices, [&](const TDevicePtr& listed) { return listed == device; });
}

int TGroupDevices::AddDevice(const QString& name) {
    if (FindDevice(name) >= 0)
        return -1;
    auto device = std::make_shared<TDevicePresets>(this);
    device->FullName = device->ShortName = name;
    return AddDevice(std::move(device));
}

int TGroupDevices::AddDevice(TDevicePtr newDevice) {
    return InsertDevice(CountDevices(), std::move(newDevice)) ? CountDevices() - 1 : -1;
}

bool TGroupDevices::InsertDevice(int index, TDevicePtr newDevice) {
    if (!newDevice)
        return false;
    InsertItem(FDevices, index, std::move(newDevice));
    return true;
}

bool TGroupDevices::MoveDevice(int oldIndex, int newIndex) {
    return MoveItem(FDevices, oldIndex, newIndex);
}

bool TGroupDevices::DelDevice(int index) {
    return DeleteItem(FDevices, index);
}

bool TGroupDevices::ClearDevices() {
    return ClearItems(FDevices);
}

void TGroupDevices::LoadFromXML(const TProjectFile& file, const TElementDocXML* element, int groupIndex) {
    Section = -1;
    Name.clear();
    const TElementDocXML* group = element ? file.GetElementXML(GroupTag(groupIndex), element) : nullptr;
    if (!group)
        return;
    Name = file.ReadString(group, "Name", group->Name());
    Section = static_cast<int>(file.ReadInteger(group, "Section", -1));
    // A damaged count makes up no devices that the file does not hold.
    const qint64 count = std::min<qint64>(file.ReadInteger(group, "DCount", 0), std::ssize(group->Elements()));
    for (int i = 0; i < count; ++i) {
        if (file.GetElementXML(DeviceTag(i), group))
            FDevices.emplace_back(std::make_shared<TDevicePresets>(this))->LoadFromXML(file, group, i);
    }
    LoadIconBeside(file, GroupIconName(Name));
}

void TGroupDevices::SaveToXML(TProjectFile& file, TElementDocXML* element, int groupIndex) const {
    TElementDocXML* group = file.AddElementXML(GroupTag(groupIndex), element);
    file.WriteString(group, "Name", Name);
    file.WriteInteger(group, "Section", Section);
    file.WriteInteger(group, "DCount", CountDevices());
    for (int i = 0; i < CountDevices(); ++i)
        FDevices[i]->SaveToXML(file, group, i);
    SaveIconBeside(file, GroupIconName(Name));
}

}  // namespace vidomir
