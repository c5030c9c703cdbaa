#include "export/presets/preset_choice.h"
#include "export/presets/quality_settings.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

class Quality : public testing::Test {
protected:
    void SetUp() override { Choice.LoadDataBase(); }

    void Load(int section, const QString& name, QSize source, qint64 durationMs = 60'000, bool presetMode = false) {
        Choice.DatabasePresets().FindDevices(name, section);
        Settings.LoadPresets(*Choice.DatabasePresets().GroupForFind.GetDevice(name), source, durationMs, presetMode);
    }

    QString Sizes() const {
        QStringList texts;
        for (const QSize size : Settings.FrameSizes())
            texts << FormatSizeText(size);
        return texts.join(' ');
    }

    TPresetChoice Choice;
    TQualitySettings Settings;
};

TEST_F(Quality, BitrateQualityAndFileSizeMoveEachOther) {
    Load(kFormatsSection, "MOV MPEG4", {1280, 720});
    Settings.SetQuality(3000);
    EXPECT_EQ(Settings.VideoBitrate(), 6314);  // 1280 x 720 x 0.4111 x 30 / 1.8
    Settings.SetVideoBitrate(3000);
    EXPECT_EQ(Settings.Quality(), 842);
    Settings.SetVideoBitrate(1000);
    EXPECT_EQ(Settings.FileSizeMb(), 8);
    EXPECT_EQ(Settings.Quality(), TQualitySettings::kMinQuality);
    Settings.SetFileSizeMb(20);
    EXPECT_EQ(Settings.Options().VideoBitrate, (2796 - 128) * 1000);
    Settings.SetFileSizeMb(900);
    EXPECT_EQ(Settings.VideoBitrate(), 50000);
    Settings.SetVideoBitrate(5);
    EXPECT_EQ(Settings.VideoBitrate(), 32);
}

TEST_F(Quality, TheBitrateOfASizeDoesNotDependOnTheSizeBefore) {
    Load(kFormatsSection, "Видео MP4", {1920, 1080});
    const int atFullSize = Settings.VideoBitrate();
    Settings.ApplyFrameSize(Settings.FrameSizes().front());
    EXPECT_LT(Settings.VideoBitrate(), atFullSize / 10);
    Settings.ApplyFrameSize({1920, 1080});
    EXPECT_EQ(Settings.VideoBitrate(), atFullSize);
}

TEST_F(Quality, SizesFollowTheSourceUpToTheDevicesLimit) {
    Load(kFormatsSection, "Видео AVI", {1366, 768});
    EXPECT_EQ(Sizes(), "256x144 424x240 512x288 568x320 856x480 1024x576 1064x600 1280x720 1366x768");
    EXPECT_EQ(Settings.Options().FrameSize, "1366x768");
    EXPECT_EQ(Settings.ListedSizeNearWidth(640), QSize(568, 320));
    Settings.ApplyFrameSize({1000, 600});
    EXPECT_EQ(Settings.FrameSizeIndex(), 5);

    Load(kSitesSection, "YouTube 480p", {1600, 1200});
    EXPECT_EQ(Sizes(), "192x144 320x240 384x288 424x320 640x480");
    Load(kSitesSection, "YouTube", {640, 360});
    EXPECT_EQ(Settings.FrameSize(), QSize(640, 360));
    Load(kPhonesSection, "Android HD", {1024, 768});
    EXPECT_EQ(Settings.FrameSize(), QSize(1280, 720));

    Load(kPhonesSection, "Телефон 176x144", {1920, 1080});
    Settings.ApplyFrameSize({320, 240});
    EXPECT_EQ(Settings.Options().FrameSize, "176x144");
    EXPECT_EQ(Settings.Choices(), QStringList{"H.263"});
}

TEST_F(Quality, ChoicesAreCodecsOrPresets) {
    Load(kFormatsSection, "Видео MP4", {1280, 720});
    EXPECT_EQ(Settings.Choices(), (QStringList{"MPEG4", "H.264", "H.264 HQ"}));
    const int bitrate = Settings.VideoBitrate();
    const int quality = Settings.Quality();
    Settings.Choose(0);
    EXPECT_EQ(Settings.Options().VideoCodec, "mpeg4");
    EXPECT_EQ(Settings.VideoBitrate(), bitrate);
    EXPECT_LT(Settings.Quality(), quality);

    Load(kPhonesSection, "DVD-плеер", {1280, 720});
    Settings.Choose(1);
    EXPECT_EQ(Settings.Choices().value(Settings.CurrentChoice()), "DivX");

    // A choice of codec puts a dot into the extension; the container is still known.
    Settings.LoadPresets(TDevicePresets(Settings.EditDevice()), {1280, 720}, 1000, false);
    EXPECT_EQ(Settings.Format().Ext(), "avi");

    Load(kPhonesSection, "Android HD", {1280, 720}, 1000, true);
    Settings.Choose(1);
    EXPECT_EQ(Settings.CurrentChoice(), 1);
    EXPECT_EQ(Settings.VideoBitrate(), 1600);
}

TEST_F(Quality, FlvKeepsToItsSampleRates) {
    Load(kFormatsSection, "FLV", {640, 480});
    Settings.SetAudio(0, 32000, 96);
    Settings.Choose(1);
    EXPECT_EQ(Settings.Options().AudioSampleRate, 22050);
    EXPECT_EQ(Settings.Options().AudioChannels, 1);
    EXPECT_EQ(Settings.AudioBitrate(), 96);
}

TEST_F(Quality, ZeroLengthSizeAndRateLeaveASoundPreset) {
    TDevicePresets device;
    TPreset preset;
    preset.OO.FrameRate = "0";
    preset.OO.FrameSize = "0x0";
    device.AddPreset(preset);
    Settings.LoadPresets(device, {0, 0}, 0, false);
    EXPECT_EQ(Settings.FrameSize(), QSize(640, 480));
    EXPECT_EQ(Settings.Options().FrameRate, "25");
    const int bitrate = Settings.VideoBitrate();
    EXPECT_THAT(bitrate, testing::AllOf(testing::Gt(500), testing::Lt(3000)));
    Settings.SetFileSizeMb(10);
    EXPECT_EQ(Settings.VideoBitrate(), bitrate);
    Settings.ApplyFrameSize({1, 99999});
    EXPECT_EQ(Settings.Options().FrameSize, "32x3600");
}

}  // namespace
}  // namespace vidomir
