#include "export/presets/preset_choice.h"

#include <QFile>

#include "common/app_data_manager.h"
#include "common/paths.h"
#include "export/presets/codecs.h"

namespace vidomir {
namespace {

// By category.
constexpr std::array kLastChoiceFiles{"LastFormat.dat", "LastDevice.dat", "LastSite.dat"};

TPreset HdPreset(const QString& frameSize, int videoBitrate) {
    TPreset preset;
    TVideoCodec(TVideoCodecKind::TH264MobileCodec).SaveParams(preset.OO);
    preset.OO.FrameSize = frameSize;
    preset.OO.FrameAspectRatio = "16:9";
    preset.OO.VideoBitrate = videoBitrate;
    preset.OO.AudioCodec = "libfaac";
    preset.OO.AudioSampleRate = 48000;
    preset.OO.AudioBitrate = 256000;
    return preset;
}

}  // namespace

void TPresetChoice::LoadDataBase() {
    LoadDataBase(TAppDataManager());
}

void TPresetChoice::LoadDataBase(const TAppDataManager& appDataManager) {
    FDatabaseFolder = appDataManager.AppDirectory() + "Presets/";
    FDatabasePresets.LoadFromPath(ProgramPath() + "Presets/", appDataManager.AddPath("Presets/"));
    LoadLastPresets();
}

void TPresetChoice::LoadLastPresets() {
    const QString folder = LastChoicesFolder();
    CreatePathLevels(folder);
    for (int category = 0; category < std::ssize(FLastPresets); ++category) {
        const TSectionGroups* section = FDatabasePresets.GetSection(category);
        TDevicePresets& last = FLastPresets[category];
        if (const TDevicePtr defaultDevice = section ? section->GetDefaultDevice() : nullptr)
            last.CopyFrom(*defaultDevice);
        // A stored choice without a preset would leave nothing to export with.
        if (TDevicePresets stored = last;
            stored.LoadFromFile(folder + kLastChoiceFiles[category], section) && stored.CountPresets() > 0)
            last = stored;
    }
    // Otherwise the icons of earlier choices would pile up.
    for (const QString& name : ListFiles(folder))
        QFile::remove(folder + name);
}

void TPresetChoice::SaveLastPresets() const {
    if (FDatabaseFolder.isEmpty() || !CreatePathLevels(LastChoicesFolder()))
        return;
    for (size_t category = 0; category < FLastPresets.size(); ++category)
        FLastPresets[category].SaveToFile(LastChoicesFolder() + kLastChoiceFiles[category]);
}

void TPresetChoice::Choose(int category, const TDevicePtr& device) {
    FLastPresets.at(category).CopyFrom(*device);
    FDatabasePresets.SetLastDevice(device);
}

bool TPresetChoice::IsChosen(int category, const TDevicePresets& device) const {
    const TDevicePresets& last = LastPresets(category);
    return last.Parent() && last.Parent() == device.Parent() && last.FullName == device.FullName;
}

TDevicePtr TPresetChoice::DeviceAt(int section, int group, int device) const {
    const TGroupDevices* devices = FDatabasePresets.GetGroup(section, group);
    return devices ? devices->GetDevice(device) : nullptr;
}

TDevicePtr TPresetChoice::GetAVIPresets() const {
    return DeviceAt(kFormatsSection, 2, 5);
}

TDevicePtr TPresetChoice::GetMPeg4Presets() const {
    return DeviceAt(kFormatsSection, 3, 4);
}

TDevicePtr TPresetChoice::GetYouTubePresets() const {
    return DeviceAt(kSitesSection, 1, 0);
}

TDevicePtr TPresetChoice::GetVKPresets() const {
    const TDevicePtr device = DeviceAt(kSitesSection, 3, 0);
    if (device)
        device->SetMaxFrameSize("2000x2000");
    return device;
}

TDevicePtr TPresetChoice::GetHDPresets() {
    const auto device = std::make_shared<TDevicePresets>(&FDatabasePresets.GroupForFind);
    device->IconFile = ProgramPath() + "Data/Media/Formats/MP4HD.png";
    device->LoadIcon();
    device->AddPreset(HdPreset("1280x720", 4'000'000));
    device->AddPreset(HdPreset("1920x1080", 8'000'000));
    device->SetDefaultPreset(0);
    return device;
}

}  // namespace vidomir
