#include <QFile>

#include "common/paths.h"
#include "export/presets/formats.h"
#include "export/presets/preset_choice.h"
#include "export/presets/preset_files.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;

TPreset StoredAndRead(const TPreset& preset) {
    TProjectFile file;
    TElementDocXML* root = file.AddElementXML("Root", nullptr);
    preset.SaveToXML(file, root, "Preset0");
    TPreset read;
    read.LoadFromXML(file, root, "Preset0");
    return read;
}

TDevicePtr AddDevice(TDatabasePresets& database, int section, const QString& groupName, const QString& name,
                     const QString& frameSize = "640x480") {
    database.AddGroup(section, groupName);
    TGroupDevices& group = *database.GetSection(section)->GetGroup(database.FindGroup(section, groupName));
    const TDevicePtr device = group.GetDevice(group.AddDevice(name));
    TPreset preset;
    preset.OO.FrameSize = frameSize;
    device->AddPreset(StoredAndRead(preset));
    return device;
}

QStringList NamesIn(const TGroupDevices& group) {
    QStringList names;
    for (const TDevicePtr& device : group.Devices())
        names << device->FullName;
    return names;
}

TEST(Preset, OlderFilesAreBroughtUpToDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"mp4 mpeg4 320x240 aac", "mp4 mpeg4 libfaac"},
        {"3gp h263 320x240 libfaac", "3gp h263p libfaac"},
        {"3gp h263 176x144 libmp3lame", "avi h263 libmp3lame"},
        {"3gp h263 352x288 ac3", "3gp h263 libopencore_amrnb"},
        {"mp4 h263 128x96 aac", "3gp h263 libfaac"},
        {"avi h263 176x144 libmp3lame", "avi h263 libmp3lame"},
    };
    for (const auto& [stored, expected] : cases) {
        const QStringList words = QString(stored).split(' ');
        TPreset preset;
        preset.OO = {.FileExt = words[0],
                     .AudioCodec = words[3],
                     .VideoCodec = words[1],
                     .FrameRate = "29,97",
                     .FrameSize = words[2]};
        const TOutputOptions oo = StoredAndRead(preset).OO;
        EXPECT_EQ(oo.FileExt + ' ' + oo.VideoCodec + ' ' + oo.AudioCodec, expected);
        EXPECT_EQ(oo.FrameRate, "29.97");
    }
}

TEST(Preset, AdaptsToTheSourceAndDescribesItself) {
    TPreset preset;
    preset.OO.VideoCodec = "libx264";
    preset.FrameSizeMode = TFrameSizeMode::fsmOriginalSize;
    preset.FrameRateMode = TFrameRateMode::frmOriginalRate;
    preset.VideoBitrateMode = TVideoBitrateMode::vbmAuto;
    preset = StoredAndRead(preset);
    preset.SetFrameSize({1280, 720}, 30);
    EXPECT_EQ(preset.GetName(), "H.264 (1280x720)");
    EXPECT_EQ(preset.OO.FrameRate, "30.00");
    EXPECT_EQ(preset.OO.VideoBitrate, 3'578'000);
    EXPECT_EQ(preset.GetQuality(), 4);

    preset.OO.DisableVideo = true;
    EXPECT_EQ(preset.GetName(), "MP3 (192 Кбит)");
    EXPECT_EQ(preset.GetQuality(), 4);
}

TEST(Database, SitesTakeTheShapeOfTheSourceExceptInTheLastGroup) {
    TDatabasePresets database;
    const TDevicePtr small = AddDevice(database, kSitesSection, "Site", "Small");
    const TDevicePtr large = AddDevice(database, kSitesSection, "Site", "Large", "1920x1080");
    const TDevicePtr fixed = AddDevice(database, kSitesSection, "Other", "Fixed");
    small->SetFrameSize({1280, 720}, 30, true);
    large->SetFrameSize({2560, 1080}, 30, true);
    fixed->SetFrameSize({1280, 720}, 30, true);
    EXPECT_EQ(small->GetVideoSizeList() + large->GetVideoSizeList() + fixed->GetVideoSizeList(),
              (QStringList{"856x480", "1920x808", "640x480"}));
}

TEST(Database, SearchesAndRemembersNineDevices) {
    TDatabasePresets database;
    for (int i = 0; i < 10; ++i)
        database.SetLastDevice(AddDevice(database, i % 2, "Group", QString::number(i)));
    database.SetLastDevice(0, "group", "4");
    EXPECT_EQ(NamesIn(database.GroupRecent).join(""), "498765321");

    database.GetGroup(0, 1)->GetDevice(0)->ShortName = database.GetGroup(1, 1)->GetDevice(0)->ShortName = "ТЕЛЕФОН";
    database.FindDevices("леф", -1);
    EXPECT_EQ(database.GetDevices(5, 0), (QStringList{"0", "1"}));
    database.FindDevices("леф", 1);
    EXPECT_EQ(database.GetDevices(0, 0), QStringList{"1"});

    // What lists or copies a device does not point at a group that is gone.
    ASSERT_TRUE(database.DelGroup(0, 0));
    EXPECT_EQ(database.LastDevice.Parent(), nullptr);
    EXPECT_EQ(database.GroupRecent.GetDevice(0)->Section(), -1);
}

TEST(Database, ComesBackFromItsFiles) {
    const QString shipped = NewFolder();
    const QString user = NewFolder();
    TDatabasePresets saved;
    AddDevice(saved, 0, "Форматы", "A & <B>");
    const TDevicePtr phone = AddDevice(saved, 1, "Телефоны", "Телефон");
    phone->AddPreset({});
    phone->SetDefaultPreset(1);
    phone->GetPreset(1)->OO.MuxDelay = 0.7;
    phone->GetPreset(1)->OO.NormType = TNormType::ntNTSC;
    phone->IconImage = QImage(4, 4, QImage::Format_ARGB32);
    phone->IconImage.fill(0x80FF0000);
    saved.GroupUser.AddDevice("Своё");
    saved.SetLastDevice(phone);
    saved.SaveToPath(shipped, user);

    TDatabasePresets loaded;
    loaded.LoadFromPath(shipped, user);
    EXPECT_EQ(loaded.GetDevices(0, 1), QStringList{"A & <B>"});
    const TDevicePtr read = loaded.GetGroup(1, 1)->GetDevice(0);
    EXPECT_EQ(read->GetDefaultPreset(), 1);
    EXPECT_EQ(read->GetPreset(1)->OO, phone->GetPreset(1)->OO);
    EXPECT_EQ(read->MaxFrameSize(), "640x480");
    EXPECT_EQ(read->IconImage, phone->IconImage);
    EXPECT_EQ(NamesIn(loaded.GroupUser), QStringList{"Своё"});
    EXPECT_EQ(loaded.GroupRecent.GetDevice(0), read);
    EXPECT_EQ(loaded.LastDevice.FullName, "Телефон");
    EXPECT_EQ(FolderEntries(user), (QStringList{"Last.dat", "Recent.lst", "User.dat"}));

    ASSERT_TRUE(saved.ClearGroups(1));
    loaded.RemoveFiles(shipped, saved);
    EXPECT_EQ(FolderEntries(shipped), QStringList{"Presets.dat"});
}

TEST(Database, DamagedFilesLeaveTheirPartEmpty) {
    const QString folder = NewFolder();
    for (const char* name : {"Presets.dat", "Last.dat", "Recent.lst"})
        PutFile(folder + name, "x\n1\n\xff\n");
    WritePresetFile(folder + "User.dat", "Presets", [](TProjectFile& file, TElementDocXML* root) {
        file.WriteInteger(file.AddElementXML("Group777", root), "DCount", 2'000'000'000);
    });
    TDatabasePresets database;
    database.LoadFromPath(folder, folder);
    EXPECT_EQ(database.GetGroups(0, true), (QStringList{"Недавно выбранные", "Результаты поиска"}));
    EXPECT_EQ(database.GroupUser.CountDevices() + database.GroupRecent.CountDevices(), 0);

    WritePresetFile(folder + "One.dat", "presetdata", [](TProjectFile& file, TElementDocXML* root) {
        TDevicePresets().SaveToXML(file, file.AddElementXML("Data", root), 0);
    });
    EXPECT_FALSE(TDevicePresets().LoadFromFile(folder + "One.dat", nullptr));
}

TEST(ShippedPresets, CoverTheCatalogueAndTheWizardsButtons) {
    TPresetChoice choice;
    choice.LoadDataBase();
    QSet<QString> containers;
    for (int s = 0; const TSectionGroups* section = choice.DatabasePresets().GetSection(s); ++s) {
        for (const auto& group : section->Groups()) {
            for (const TDevicePtr& device : group->Devices()) {
                EXPECT_FALSE(device->IconImage.isNull()) << device->FullName;
                for (const TPreset& preset : device->Presets()) {
                    const TMediaFormat* format =
                        FormatCatalogue().Format(FormatCatalogue().FindFormat(preset.OO.FileExt));
                    ASSERT_TRUE(format) << device->FullName;
                    containers << format->Ext();
                    EXPECT_GE(format->FindAudioCodec(preset.OO), 0) << device->FullName;
                    EXPECT_EQ(format->IsVideoFormat(), !preset.OO.DisableVideo) << device->FullName;
                    EXPECT_TRUE(preset.OO.DisableVideo || preset.OO.VideoCodec == "h263" ||
                                format->FindVideoCodec(preset.OO) >= 0)
                        << device->FullName;
                }
            }
        }
    }
    EXPECT_EQ(containers.size(), FormatCatalogue().Count());

    for (const auto& [device, ext] : {std::pair{choice.GetAVIPresets(), "avi"}, {choice.GetMPeg4Presets(), "mp4"}}) {
        EXPECT_EQ(device->GetPreset(0)->OO.FileExt, ext);
        EXPECT_EQ(device->GetPreset(0)->FrameSizeMode, TFrameSizeMode::fsmOriginalSize);
    }
    EXPECT_EQ(choice.GetYouTubePresets()->ShortName, "YouTube");
    EXPECT_EQ(choice.GetVKPresets()->ShortName, "ВКонтакте");
    EXPECT_FALSE(choice.GetHDPresets()->IconImage.isNull());
}

TEST(PresetChoice, OutlivesTheProgramAndFallsBackWhenDamaged) {
    const QString folder = UserDataPath() + "Presets/LastPsk/";
    {
        TPresetChoice first;
        first.LoadDataBase();
        first.Choose(kPhonesSection, first.DatabasePresets().GetGroup(kPhonesSection, 2)->GetDevice(1));
        first.Choose(kSitesSection, first.GetVKPresets());
    }
    PutFile(folder + "LastSite.dat", FileContent(folder + "LastSite.dat").left(40));

    TPresetChoice second;
    second.LoadDataBase();
    const TDevicePtr tablet = second.DatabasePresets().GetGroup(kPhonesSection, 2)->GetDevice(1);
    EXPECT_TRUE(second.IsChosen(kPhonesSection, *tablet));
    EXPECT_EQ(second.LastPresets(kPhonesSection).IconImage, tablet->IconImage);
    EXPECT_TRUE(second.IsChosen(kSitesSection, *second.GetYouTubePresets()));
    EXPECT_EQ(FolderEntries(folder), QStringList{});
}

}  // namespace
}  // namespace vidomir
