#include "export/presets/formats.h"
#include "export/presets/split_presets.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

TMediaFormat Container(const QString& ext) {
    return *FormatCatalogue().Format(FormatCatalogue().FindFormat(ext));
}

TEST(Catalogue, EveryCodecIsFoundAgainInWhatItWrote) {
    ASSERT_EQ(FormatCatalogue().Count(), 23);
    for (int f = 0; f < FormatCatalogue().Count(); ++f) {
        TMediaFormat format = *FormatCatalogue().Format(f);
        // One record for all, as on the quality page: nothing of the former codec may linger in it.
        TOutputOptions oo;
        for (int v = 0; v < format.CountVideoCodecs(); ++v) {
            format.SetIndexVideoCodec(v);
            format.SaveParams(oo);
            EXPECT_EQ(format.FindVideoCodec(oo), v) << format.Ext();
        }
        for (int a = 0; a < format.CountAudioCodecs(); ++a) {
            format.SetIndexAudioCodec(a);
            format.SaveParams(oo);
            EXPECT_EQ(format.FindAudioCodec(oo), a) << format.Ext();
        }
        EXPECT_EQ(oo.FileExt, "." + format.Ext());
    }
}

TEST(Catalogue, RecognisesRecordsOfOtherWriters) {
    const TMediaFormat avi = Container("avi");
    const auto nameOf = [&](const TOutputOptions& oo) { return avi.GetVideoCodecs().value(avi.FindVideoCodec(oo)); };
    EXPECT_EQ(nameOf({.VideoCodec = "libx264"}), "H.264");
    EXPECT_EQ(nameOf({.VideoCodec = "mpeg4", .VideoTag = "DIVX"}), "DivX");
    EXPECT_EQ(nameOf({.VideoCodec = "mpeg4", .VideoTag = "XVID"}), "XviD (H.263)");
    EXPECT_EQ(nameOf({.VideoCodec = "mpeg4"}), "MPEG4");

    EXPECT_EQ(FormatCatalogue().GetVideoCodecName({.VideoCodec = "libx264", .VideoPreset = "libx264-default"}),
              "H.264");
    EXPECT_EQ(FormatCatalogue().GetVideoCodecName({.VideoCodec = "vp9"}), "unkown");
    EXPECT_EQ(FormatCatalogue().GetAudioCodecName({.AudioCodec = "libvorbis"}), "OGG");
}

TEST(Catalogue, ValuesArePulledIntoTheirRanges) {
    TVideoCodec video;
    for (const auto& [typed, kept] :
         {std::pair{"5000x10", "3600x32"}, {"640*480", "640x480"}, {"640х480", "640x480"}, {"wide", "32x32"}}) {
        video.SetFrameSize(typed);
        EXPECT_EQ(video.FrameSize(), kept);
    }
    video.SetFrameRate("29,97");
    EXPECT_EQ(video.FrameRate(), "29,97");
    video.SetFrameRate("-1");
    EXPECT_EQ(video.FrameRate(), "25");

    using enum TAudioCodecKind;
    for (const auto& [kind, channels, rate, bitrate] : {std::tuple{TAC3Codec, 2, 48000, 448000},
                                                        {TWMA8Codec, 2, 48000, 512000},
                                                        {TMP3Codec, 2, 48000, 320000},
                                                        {TAMRCodec, 1, 8000, 12200},
                                                        {TPCMCodec, 2, 48000, 1536000},
                                                        {TFLACCodec, 2, 48000, 1000000}}) {
        TOutputOptions oo{.AudioChannels = 2, .AudioSampleRate = 48000, .AudioBitrate = 640000};
        TAudioCodec codec(kind);
        codec.LoadParams(oo);
        codec.SaveParams(oo);
        EXPECT_EQ(std::tie(oo.AudioChannels, oo.AudioSampleRate, oo.AudioBitrate), std::tie(channels, rate, bitrate))
            << codec.Name();
    }
}

TEST(Catalogue, TheUsersValuesSurviveAChangeOfCodecAndContainer) {
    TFormatManager formats;
    formats.LoadParams({.FileExt = ".avi"});
    EXPECT_EQ(formats.IndexFormat(), 0);
    formats.LoadParams({.FileExt = "avi", .AudioCodec = "ac3", .VideoCodec = "divx"});
    formats.SelectedFormat().SelectedVideoCodec()->SetFrameSize("800x600");
    formats.SelectedFormat().SelectedAudioCodec()->SetSampleRate(32000);

    formats.SelectedFormat().SetIndexVideoCodec(0);
    formats.SetIndexFormat(formats.FindFormat("wmv"));

    TOutputOptions oo;
    formats.SelectedFormat().SaveParams(oo);
    EXPECT_EQ(oo.VideoCodec, "wmv2");
    EXPECT_EQ(oo.FrameSize, "800x600");
    EXPECT_EQ(oo.AudioSampleRate, 32000);
}

TEST(SplitPresets, KeepsFiveChoicesNewestFirstAcrossSaving) {
    using enum TSplitType;
    TSplitPresets saved;
    for (const qint64 seconds : {10, 90, 30, 120, 45, 90})
        saved.Add({stTime, seconds * 1'000'000});
    saved.Add({stFileSize, 1000});
    saved.Add({stFileSize, qint64{2} << 30});

    TSplitPresets loaded;
    loaded.LoadFromString(saved.SaveToString());
    const QStringList entries = loaded.FillSplitList();
    EXPECT_EQ(
        entries.join('|'),
        "Не задано|по 30 сек.|по 60 сек.|по 5 МБ|по 10 МБ|по 2 ГБ|по ~1 МБ|по 1 мин. 30 сек.|по 45 сек.|по 2 мин.|"
        "Задать длительность...|Задать размер файлов...");
    for (int i = 0; i < entries.size() - 2; ++i)
        EXPECT_EQ(loaded.GetSplitListIndex(loaded.GetSplitParams(i)), i);
    EXPECT_EQ(loaded.GetSplitParams(11), TSplitPresets::kAskForSize);
    EXPECT_EQ(loaded.GetSplitListIndex({stTime, 10'000'000}), -1);
}

}  // namespace
}  // namespace vidomir
