// The presets database: sections of groups of devices, and the user's own, recent and found devices.
#pragma once

#include "export/presets/device_presets.h"

namespace vidomir {

class TSectionGroups {
public:
    TSectionGroups() = default;
    // Its groups point back at it.
    TSectionGroups(const TSectionGroups&) = delete;
    TSectionGroups& operator=(const TSectionGroups&) = delete;

    const std::vector<std::unique_ptr<TGroupDevices>>& Groups() const { return FGroups; }
    int CountGroups() const { return static_cast<int>(FGroups.size()); }
    // Null outside the range.
    TGroupDevices* GetGroup(int index) const;
    // Ignores case; -1 when there is none.
    int FindGroup(const QString& name) const;

    // -1 when the name is taken.
    int AddGroup(const QString& name);
    int AddGroup(std::unique_ptr<TGroupDevices> groupDevices);
    bool MoveGroup(int oldIndex, int newIndex);
    // Takes the group out of the section; null outside the range.
    std::unique_ptr<TGroupDevices> TakeGroup(int index);
    bool DelGroup(int index) { return TakeGroup(index) != nullptr; }
    bool ClearGroups();

    TDevicePtr GetDevice(const QString& groupName, const QString& deviceName) const;
    TDevicePtr GetDefaultDevice() const { return GetDevice(DefaultGroup, DefaultDevice); }

    QString DefaultGroup;
    QString DefaultDevice;

private:
    std::vector<std::unique_ptr<TGroupDevices>> FGroups;
};

// Folder arguments end with a separator.
class TDatabasePresets {
public:
    // Null outside the range; there are none until a group is loaded or added.
    TSectionGroups* GetSection(int section) const;
    bool ClearSections();

    // Index 0 is GroupForFind, index n the section's group n - 1. Null when there is none.
    const TGroupDevices* GetGroup(int section, int index) const;
    // The group names; the additional ones are those of GroupRecent and GroupForFind.
    QStringList GetGroups(int section, bool showAdditionals) const;
    // The full names of the devices of GetGroup().
    QStringList GetDevices(int section, int indexGroup) const;

    // These count groups by their position within the section.
    int CountGroups(int section) const;
    int FindGroup(int section, const QString& name) const;
    int AddGroup(int section, const QString& name);
    bool DelGroup(int section, int index);
    bool MoveGroup(int section, int oldIndex, int newIndex);
    bool MoveGroup(int oldSection, int oldIndex, int newSection, int newIndex);
    bool ClearGroups(int section);

    // Fills GroupForFind from one section, or from all for -1.
    void FindDevices(const QString& text, int category);
    // Copies the device into LastDevice and puts it at the front of GroupRecent.
    void SetLastDevice(TDevicePtr newLastDevice);
    void SetLastDevice(int section, const QString& groupName, const QString& deviceName);

    // Whatever is missing or damaged stays empty.
    void LoadFromPath(const QString& path, const QString& appDataPath);
    void LoadRecentAndUserGroups(const QString& path);
    // Both throw on failure. The user's files are written only when their folder exists.
    void SaveToPath(const QString& path, const QString& appDataPath) const;
    void SaveRecentAndUserGroups(const QString& path) const;
    // Deletes from the folder the icons of the groups and devices that the other database no longer has.
    void RemoveFiles(const QString& path, const TDatabasePresets& newDataBase) const;

    int DefaultSection = -1;
    TDevicePresets LastDevice;
    TGroupDevices GroupRecent;
    TGroupDevices GroupUser;
    TGroupDevices GroupForFind;

private:
    TSectionGroups* RequireSection(int section);
    TDevicePtr DeviceAt(int section, const QString& groupName, const QString& deviceName) const;
    void LoadSections(const QString& fileName);
    void LoadLastDevice(const QString& fileName);

    std::vector<std::unique_ptr<TSectionGroups>> FSections;
};

}  // namespace vidomir
