#include "common/paths.h"
#include "export/presets/database_presets.h"
#include "export/presets/formats.h"
#include "tests/export/pipeline/export_run.h"

namespace vidomir::test {
namespace {

// What ffprobe calls the streams of our encoders, where that is not the encoder's name.
QString StreamName(const QString& encoder, const QString& container) {
    static const std::map<QString, QString> names{{"libx264", "h264"},
                                                  {"libxvid", "mpeg4"},
                                                  {"xvid", "mpeg4"},
                                                  {"divx", "mpeg4"},
                                                  {"flv", "flv1"},
                                                  {"h263p", "h263"},
                                                  {"msmpeg4", "msmpeg4v3"},
                                                  {"libfaac", "aac"},
                                                  {"libmp3lame", "mp3"},
                                                  {"libvorbis", "vorbis"},
                                                  {"libopencore_amrnb", "amr_nb"}};
    if (encoder == "pcm_s16le" && container == "mpg")
        return "pcm_dvd";
    return names.contains(encoder) ? names.at(encoder) : encoder;
}

// Every codec of the container at least once.
std::vector<TOutputOptions> CatalogueChoices(TMediaFormat format) {
    std::vector<TOutputOptions> choices;
    for (int i = 0; i < std::max(format.CountVideoCodecs(), format.CountAudioCodecs()); ++i) {
        format.SetIndexVideoCodec(i);
        format.SetIndexAudioCodec(i % format.CountAudioCodecs());
        format.SaveParams(choices.emplace_back(TOutputOptions{.DisableVideo = !format.IsVideoFormat()}));
    }
    return choices;
}

std::vector<TOutputOptions> ShippedPresets(const QString& container, QSize recordingSize) {
    TDatabasePresets database;
    database.LoadFromPath(ProgramPath() + "Presets/", {});
    std::vector<TOutputOptions> distinct;
    for (int section = 0; database.GetSection(section); ++section) {
        for (const auto& group : database.GetSection(section)->Groups()) {
            for (const TDevicePtr& device : group->Devices()) {
                device->SetFrameSize(recordingSize, 30, true);
                for (const TPreset& preset : device->Presets()) {
                    if (ContainerOf(preset.OO) == container && std::ranges::count(distinct, preset.OO) == 0)
                        distinct.push_back(preset.OO);
                }
            }
        }
    }
    return distinct;
}

// The parameter is a container's place in the catalogue.
class Catalogue : public testing::TestWithParam<int> {
protected:
    const TMediaFormat& Format() const { return *FormatCatalogue().Format(GetParam()); }

    void ExpectAllPlay(const std::vector<TOutputOptions>& table) const {
        ASSERT_FALSE(table.empty());
        for (const TOutputOptions& options : table) {
            SCOPED_TRACE(QStringList({options.VideoCodec, options.FrameSize, options.FrameRate, options.AudioCodec})
                             .join(' ')
                             .toStdString());
            const QString file = NewFolder() + "video." + Format().Ext();
            const TExportRun run(FProject, options, file);
            ASSERT_TRUE(run.Done()) << run.Result.Error;
            ExpectPlays(file, options);
        }
    }

    void ExpectPlays(const QString& file, const TOutputOptions& options) const {
        const TProbe probe = Probe(file);
        EXPECT_EQ(probe.Audio["codec_name"].toString(), StreamName(options.AudioCodec, Format().Ext()));
        const TSound sound = DecodeSound(file);
        EXPECT_NEAR(sound.Seconds(), 2, 0.15);
        EXPECT_NEAR(sound.Onset(RecordedToneHz(1), kToneAmplitude * 0.9, 0.5), 1,
                    Format().IsVideoFormat() ? 0.03 : 0.05);
        ASSERT_EQ(probe.Video.isEmpty(), !Format().IsVideoFormat());
        if (probe.Video.isEmpty())
            return;

        EXPECT_EQ(probe.Video["codec_name"].toString(), StreamName(options.VideoCodec, Format().Ext()));
        const std::vector<QImage> frames = DecodeFrames(file, 4);
        ASSERT_GE(frames.size(), 8u);
        EXPECT_LE(frames.size(), 9u);
        const QSize shown = probe.Video.contains("sample_aspect_ratio") ? ShownSize(probe) : probe.Size();
        const QImage frame = frames[5].scaled(shown);
        QRect area({}, FProject.Recording.FrameSize().scaled(shown, Qt::KeepAspectRatio));
        area.moveCenter(frame.rect().center());
        EXPECT_EQ(FrameNumberOf(frame, area), 12);
        EXPECT_TRUE(NearColor(frame.pixel(area.center().x(), area.top() + area.height() * 3 / 4), kFrameColor, 8));
    }

    static QSize ShownSize(const TProbe& probe) {
        const QStringList ratio = probe.Video["sample_aspect_ratio"].toString().split(':');
        return {probe.Size().width() * ratio[0].toInt() / ratio[1].toInt(), probe.Size().height()};
    }

    const TProjectState FProject =
        MakeProject({.Video = {.Size = {320, 180}}, .SegmentSeconds = {2}, .RecordedSound = true});
};

TEST_P(Catalogue, EveryCodecPlays) {
    ExpectAllPlay(CatalogueChoices(Format()));
}

TEST_P(Catalogue, EveryShippedPresetPlays) {
    ExpectAllPlay(ShippedPresets(Format().Ext(), FProject.Recording.FrameSize()));
}

INSTANTIATE_TEST_SUITE_P(Export, Catalogue, testing::Range(0, FormatCatalogue().Count()),
                         [](const auto& row) { return FormatCatalogue().Format(row.param)->Ext().toStdString(); });

}  // namespace
}  // namespace vidomir::test
