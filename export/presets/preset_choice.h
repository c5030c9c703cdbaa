// What the user has chosen from the presets database, and its memory between runs.
#pragma once

#include <array>

#include "export/presets/database_presets.h"

namespace vidomir {

class TAppDataManager;

// A category is one of the database's first three sections.
class TPresetChoice {
public:
    TPresetChoice() = default;
    ~TPresetChoice() { SaveLastPresets(); }

    // Reads the shipped database, the user's files and the last choices, whose files it then deletes.
    void LoadDataBase();
    void LoadDataBase(const TAppDataManager& appDataManager);
    void SaveLastPresets() const;

    TDatabasePresets& DatabasePresets() { return FDatabasePresets; }
    const TDatabasePresets& DatabasePresets() const { return FDatabasePresets; }

    // A copy of the device chosen last in the category; at first, of the category's default.
    const TDevicePresets& LastPresets(int category) const { return FLastPresets.at(category); }
    void Choose(int category, const TDevicePtr& device);
    // Whether the device is the category's last choice.
    bool IsChosen(int category, const TDevicePresets& device) const;

    // The devices behind the wizard's own buttons; null when the database lacks them.
    TDevicePtr GetAVIPresets() const;
    TDevicePtr GetMPeg4Presets() const;
    TDevicePtr GetYouTubePresets() const;
    TDevicePtr GetVKPresets() const;
    // Built in; needs no database.
    TDevicePtr GetHDPresets();

private:
    void LoadLastPresets();
    QString LastChoicesFolder() const { return FDatabaseFolder + "LastPsk/"; }
    TDevicePtr DeviceAt(int section, int group, int device) const;

    TDatabasePresets FDatabasePresets;
    // Empty until the database is loaded.
    QString FDatabaseFolder;
    std::array<TDevicePresets, 3> FLastPresets;
};

}  // namespace vidomir
