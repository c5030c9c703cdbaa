// A device, site or format with its presets, and a named group of such devices.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "export/presets/preset.h"

namespace vidomir {

class TGroupDevices;
class TSectionGroups;

// The database's sections, which are also the categories of the presets page.
constexpr int kFormatsSection = 0;
constexpr int kPhonesSection = 1;
constexpr int kSitesSection = 2;
constexpr int kSectionCount = 6;

// The picture of a device or a group, and the PNG file that it came from.
struct TPresetIcon {
    // Empties IconFile when there is no such file.
    void LoadIcon();

    QString IconFile;
    QImage IconImage;

protected:
    void LoadIconBeside(const TProjectFile& file, const QString& iconName);
    void SaveIconBeside(const TProjectFile& file, const QString& iconName) const;
};

// A value: a copy has presets of its own and stays in the same group.
class TDevicePresets : public TPresetIcon {
public:
    explicit TDevicePresets(TGroupDevices* parent = nullptr);

    // Null for a free-standing device, and once the group is gone.
    TGroupDevices* Parent() const;
    void SetParent(TGroupDevices* parent);
    // -1 without a group.
    int Section() const;

    const std::vector<TPreset>& Presets() const { return FPresets; }
    int CountPresets() const { return static_cast<int>(FPresets.size()); }
    // Null outside the range; valid until the list changes.
    TPreset* GetPreset(int index);
    const TPreset* GetPreset(int index) const;
    int AddPreset(const TPreset& preset);
    void DelPreset(int index);
    void MovePreset(int oldIndex, int newIndex);
    void ClearPresets() { FPresets.clear(); }

    // The first one marked, else 0; -1 without presets.
    int GetDefaultPreset() const;
    void SetDefaultPreset(int index);

    QStringList GetPresetNames() const;
    // The distinct values, in the presets' order.
    QStringList GetVideoCodecList() const;
    QStringList GetAudioCodecList() const;
    QStringList GetVideoSizeList() const;

    // At least the largest width and the largest height over the presets, once loaded or copied.
    const QString& MaxFrameSize() const { return FMaxFrameSize; }
    void SetMaxFrameSize(const QString& value) { FMaxFrameSize = value; }

    void CopyFrom(const TDevicePresets& device);
    // Adapts every preset to a source. With checkSize, a site's sizes first take the source's proportions.
    void SetFrameSize(QSize size, float frameRate, bool checkSize);

    // The icon lies beside the file, under a name made from the group's and the device's.
    void LoadFromXML(const TProjectFile& file, const TElementDocXML* element, int deviceIndex);
    void SaveToXML(TProjectFile& file, TElementDocXML* element, int deviceIndex) const;
    // Both return whether they did it. A file that is missing or damaged leaves the device as it is.
    bool LoadFromFile(const QString& fileName, const TSectionGroups* sectionGroups);
    bool SaveToFile(const QString& fileName) const;

    QString FullName;
    QString ShortName;

private:
    QString IconName() const;
    void RaiseMaxFrameSize();
    bool FollowsSourceShape() const;

    QPointer<QObject> FParent;
    std::vector<TPreset> FPresets;
    QString FMaxFrameSize;
};

using TDevicePtr = std::shared_ptr<TDevicePresets>;

// Besides its own devices, whose parent it is, a group may list devices of other groups.
// It is a QObject so that the copies of its devices learn of its end.
class TGroupDevices : public QObject, public TPresetIcon {
public:
    explicit TGroupDevices(TSectionGroups* parent = nullptr) : Parent(parent) {}

    const std::vector<TDevicePtr>& Devices() const { return FDevices; }
    int CountDevices() const { return static_cast<int>(FDevices.size()); }
    // Null when there is none.
    TDevicePtr GetDevice(int index) const;
    TDevicePtr GetDevice(const QString& name) const { return GetDevice(FindDevice(name)); }
    // By full or short name, ignoring case; -1 when there is none.
    int FindDevice(const QString& name) const;
    int FindDevice(const TDevicePtr& device) const;

    // Creates a device of this group; -1 when the name is taken.
    int AddDevice(const QString& name);
    // These two leave the device's parent as it is.
    int AddDevice(TDevicePtr newDevice);
    bool InsertDevice(int index, TDevicePtr newDevice);
    bool MoveDevice(int oldIndex, int newIndex);
    bool DelDevice(int index);
    bool DelDevice(const QString& name) { return DelDevice(FindDevice(name)); }
    bool ClearDevices();

    void LoadFromXML(const TProjectFile& file, const TElementDocXML* element, int groupIndex);
    void SaveToXML(TProjectFile& file, TElementDocXML* element, int groupIndex) const;

    QString Name;
    int Section = -1;
    TSectionGroups* Parent = nullptr;

private:
    std::vector<TDevicePtr> FDevices;
};

}  // namespace vidomir
