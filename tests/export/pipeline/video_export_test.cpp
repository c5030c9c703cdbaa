
#include <QProcess>

#include <sys/resource.h>

#include "common/paths.h"
#include "export/pipeline/task_options.h"
#include "project/document/project_io.h"
#include "tests/export/pipeline/export_run.h"
#include "tests/fixtures/metafiles.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

TOutputOptions H264(const QString& container = "mp4", const QString& size = "160x96", int rate = 30) {
    return {.FileExt = container,
            .AudioCodec = container == "avi" ? "libmp3lame" : "libfaac",
            .VideoCodec = "libx264",
            .VideoPreset = "libx264-default",
            .FrameRate = QString::number(rate),
            .FrameSize = size,
            .VideoBitrate = 600'000};
}

class Export : public testing::Test {
protected:
    // After it, the folders must be as they were.
    void Remember(const TProjectState& project) {
        PutFile(FFile, "the previous export");
        FRecordingFolder = project.Recording.Folder();
        FEntries = FolderEntries(FRecordingFolder);
    }

    void ExpectNothingChanged() const {
        EXPECT_EQ(FileContent(FFile), "the previous export");
        EXPECT_THAT(FolderEntries(FFolder), ElementsAre("video.mp4"));
        EXPECT_EQ(FolderEntries(FRecordingFolder), FEntries);
    }

    const QString FFolder = NewFolder();
    const QString FFile = FFolder + "video.mp4";
    QString FRecordingFolder;
    QStringList FEntries;
};

TEST_F(Export, EveryFrameAndSoundIsAtItsTime) {
    const struct {
        const char* Name;
        const char* Container;
        TProjectOptions Project;
    } cases[] = {
        {"a cut inside later segments of broken length",
         "mp4",
         {.SegmentSeconds = {0.7, 1.6, 1.2, 1.5}, .CutBegin = 1, .CutEnd = 4}},
        {"old mode with segments and slides",
         "avi",
         {.Video = {.Rate = 25},
          .SegmentSeconds = {1.6, 3.4},
          .NewMode = false,
          .CutBegin = 2,
          .CutEnd = 4,
          .IntroSec = 1,
          .OutroSec = 1}},
        {"old mode in one file",
         "mkv",
         {.Video = {.Rate = 60}, .SegmentSeconds = {3}, .SingleFile = true, .NewMode = false, .CutBegin = 1}},
        {"a screen that stands still", "mp4", {.Video = {.Rate = 12, .Hold = 8}, .CutBegin = 1}},
        {"a slow recording", "mkv", {.Video = {.Rate = 2}, .CutBegin = 1, .IntroSec = 1}},
    };
    for (auto row : cases) {
        SCOPED_TRACE(row.Name);
        row.Project.RecordedSound = true;
        const TProjectState project = MakeProject(row.Project);
        const QString file = FFolder + "video." + row.Container;
        const TExportRun run(project, H264(row.Container), file);
        ASSERT_TRUE(run.Done()) << run.Result.Error;

        const std::vector<QImage> frames = DecodeFrames(file, 30);
        ASSERT_EQ(std::ssize(frames), project.TotalLengthSec() * 30);
        const TVideoOptions& video = row.Project.Video;
        const int intro = row.Project.IntroSec;
        const int fade = intro > 0 ? 13 * 30 / std::max(video.Rate, 12) + 1 : 0;
        for (int i = fade; i < project.CutLengthSec() * 30; ++i) {
            const int slot = int(project.CutBegin * 30 + i) * video.Rate / 30;
            EXPECT_EQ(FrameNumberOf(frames[intro * 30 + i]), slot - slot % video.Hold)
                << "frame " << i << " of the cut";
        }
        const double onset =
            DecodeSound(file).Onset(RecordedToneHz(int(project.CutBegin) + 1), kToneAmplitude, intro + 0.5);
        EXPECT_NEAR(onset, intro + 1, 0.01);
    }
}

TEST_F(Export, SlidesAreLetterboxedAndFadeInThirteenFrames) {
    const TProjectState project =
        MakeProject({.Video = {.Rate = 12}, .SegmentSeconds = {2}, .IntroSec = 1, .OutroSec = 2});
    TOutputOptions options = H264("mp4", "159x159", 12);
    options.ExtOptions = "qp=0";
    std::vector<int> progress;
    QImage preview;
    const TExportRun run(project, options, FFile, [&](TVideoExport& conversion) {
        QObject::connect(&conversion, &TVideoExport::VideoProgress, [&](int percent) { progress.push_back(percent); });
        QObject::connect(&conversion, &TVideoExport::Preview, [&](const QImage& frame) { preview = frame; });
    });
    ASSERT_TRUE(run.Done()) << run.Result.Error;
    EXPECT_TRUE(std::ranges::is_sorted(progress) && progress.back() == 100);
    EXPECT_EQ(preview.size(), QSize(159, 159));
    EXPECT_TRUE(run.Log.contains("***Can do convert."));
    EXPECT_EQ(Probe(FFile).Size(), QSize(160, 160));
    EXPECT_TRUE(Probe(FFile).Audio.isEmpty());

    const std::vector<QImage> frames = DecodeFrames(FFile);
    ASSERT_EQ(frames.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const QRgb slide = i <= 36 ? kIntroColor : kOutroColor;
        const int alpha = std::clamp(i <= 36 ? 255 - 21 * (i - 12) : 1 + 21 * (i - 36), 0, 255);
        const auto mixed = [&](int (*channel)(QRgb)) {
            return (channel(slide) * alpha + channel(kFrameColor) * (255 - alpha)) / 255;
        };
        EXPECT_TRUE(NearColor(frames[i].pixel(80, 110), qRgb(mixed(qRed), mixed(qGreen), mixed(qBlue)), 4))
            << "frame " << i;
        EXPECT_TRUE(NearColor(frames[i].pixel(80, 150), kBlack32, 1)) << "frame " << i;
    }
}

TEST_F(Export, AVoiceOverOrMusicAloneIsHeard) {
    ASSERT_TRUE(TExportRun(MakeProject({.OutroSec = 2, .MusicSeconds = {6}}), H264(), FFile).Done());
    EXPECT_NEAR(DecodeSound(FFile).Level(MusicToneHz(0), 2.5, 3.5), kToneAmplitude, 0.02);

    ASSERT_TRUE(TExportRun(MakeProject({.VoiceSeconds = 1, .VoiceStartSec = 2}), H264(), FFile).Done());
    EXPECT_NEAR(DecodeSound(FFile).Onset(kVoiceToneHz, kToneAmplitude), 2, 0.01);
    // The first project's outro is not in it.
    EXPECT_NEAR(Probe(FFile).Seconds(), 4, 0.05);
}

TEST_F(Export, FilesWithTheNamesOfWorkFilesAreLeftAlone) {
    for (const bool music : {false, true}) {
        const TProjectState project =
            MakeProject({.IntroSec = 1, .RecordedSound = true, .MusicSeconds = std::vector<double>(music, 1)});
        const QString folder = project.Recording.Folder();
        QStringList files{folder + "MergeAudio.mp3", folder + "FinalMerge.mp3", folder + "CutAudio.mp3",
                          folder + "FirstSlide.mp3"};
        if (music)
            files.append(project.AudioList[0].FileName + ".mp3");
        for (const QString& file : files)
            PutFile(file, "the user's");
        const QStringList entries = FolderEntries(folder);

        ASSERT_TRUE(TExportRun(project, H264(), FFile).Done());
        EXPECT_EQ(FolderEntries(folder), entries);
        for (const QString& file : files)
            EXPECT_EQ(FileContent(file), "the user's") << file;
    }
}

TEST_F(Export, ADamagedSegmentFailsItOnlyInsideTheCut) {
    const std::function<void(const QString&)> damages[] = {
        [](const QString& file) { QFile::remove(file); },
        [](const QString& file) { PutFile(file, "no video"); },
        [](const QString& file) { QFile::resize(file, QFileInfo(file).size() * 2 / 3); },
        [](const QString& file) { WriteNumberedVideo(file, 20, 10); },
    };
    for (const auto& damage : damages) {
        TProjectState project = MakeProject({.SegmentSeconds = {2, 2, 2}, .RecordedSound = true});
        const QString segment = project.Recording.ArrFileName[1].FileName;
        damage(segment);
        Remember(project);
        const TExportRun run(project, H264(), FFile);
        EXPECT_EQ(run.Result.End, TJobEnd::Failed);
        EXPECT_TRUE(run.Result.Error.contains(segment)) << run.Result.Error;
        ExpectNothingChanged();

        project.CutBegin = 4;
        EXPECT_TRUE(TExportRun(project, H264(), FFile).Done());
    }
}

TEST_F(Export, AWriteErrorFailsIt) {
    TProjectState withSound = MakeProject({.IntroSec = 1, .RecordedSound = true});
    withSound.FirstBMP.DurationSec = 3600;
    const struct {
        const char* Name;
        TProjectState Project;
        int Limit;
    } cases[] = {
        {"the video file", MakeProject(), 1000},
        {"the mix-down's files, while the pictures are being encoded, which then stop", withSound, 256 * 1024},
    };
    for (const auto& [name, project, limit] : cases) {
        SCOPED_TRACE(name);
        Remember(project);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit small{rlim_t(limit), before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
        int videoPercent = 0;
        const TExportRun run(project, H264(), FFile, [&](TVideoExport& conversion) {
            QObject::connect(&conversion, &TVideoExport::VideoProgress, [&](int percent) { videoPercent = percent; });
        });
        setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_EQ(run.Result.Fault, TExportFault::Broken) << run.Result.Error;
        // The system's reason, in the interface's words.
        EXPECT_THAT(run.Result.Error.toStdString(), testing::HasSubstr("Файл превысил наибольший допустимый размер."));
        // Whenever the write fails, the file was not whole.
        EXPECT_LT(videoPercent, 100);
        ExpectNothingChanged();
    }
}

TEST_F(Export, RefusalsComeBeforeAnyWork) {
    TProjectState project = MakeProject({.RecordedSound = true, .MusicSeconds = {1}});
    Remember(project);
    const auto refused = [&](const TOutputOptions& options, const QString& file) {
        return TExportRun(project, options, file, [](TVideoExport& conversion) {
            QObject::connect(&conversion, &TVideoExport::AudioProgress, [] { ADD_FAILURE() << "the mix-down began"; });
        });
    };

    TOutputOptions unknown = H264();
    unknown.AudioCodec = "none";
    for (const TExportRun& run : {refused(unknown, FFile), refused(H264(), FFolder + "no folder/video.mp4")}) {
        EXPECT_EQ(run.Result.Fault, TExportFault::Refused);
        EXPECT_THAT(run.Result.Error.toStdString(), StartsWith("Ошибка открытия файла\n"));
        EXPECT_THAT(run.Log.join('|').toStdString(), StartsWith("|***Cannot do convert, error: "));
    }

    // Nor over one of the project's own files, under any of their names.
    const QString link = NewFolder() + "link.wav";
    QFile::link(project.AudioFileName, link);
    for (const QString& input : {project.AudioFileName, project.Recording.ArrFileName[1].FileName,
                                 project.AudioList[0].FileName, project.XMLProjectFile, link}) {
        const TExportRun run = refused(H264(), input);
        EXPECT_EQ(run.Result.Fault, TExportFault::Refused) << input;
        EXPECT_THAT(run.Result.Error.toStdString(), testing::HasSubstr("входит в проект")) << input;
    }

    // A media file, but without sound.
    project.AudioList[0].FileName = project.Recording.ArrFileName[0].FileName;
    const TExportRun run = refused(H264(), FFile);
    EXPECT_EQ(run.Result.Fault, TExportFault::MusicRefused);
    EXPECT_THAT(run.Result.Error.toStdString(), StartsWith("Ошибка добавления файла аудио. "));
    ExpectNothingChanged();
}

TEST_F(Export, GoesOnWithoutARecordedSoundThatCannotBeRead) {
    const TProjectState project = MakeProject({.RecordedSound = true});
    PutFile(project.AudioFileName, "no sound");
    const TExportRun run(project, H264(), FFile);
    EXPECT_TRUE(run.Done()) << run.Result.Error;
    EXPECT_EQ(run.Warnings.size(), 1);
}

TEST_F(Export, CancelLeavesNothingWhileMixingOrEncoding) {
    // Either would take far longer than the cancel needs to arrive.
    TProjectState project = MakeProject({.IntroSec = 1, .RecordedSound = true});
    project.FirstBMP.DurationSec = 3600;
    Remember(project);

    // The pictures are made while the sound is mixed; they are written only as their sound comes.
    int audioPercent = 0;
    const TExportRun mixing(project, H264(), FFile, [&](TVideoExport& conversion) {
        QObject::connect(&conversion, &TVideoExport::AudioProgress, [&](int percent) { audioPercent = percent; });
        QObject::connect(&conversion, &TVideoExport::Preview, &conversion, [&] {
            EXPECT_LT(audioPercent, 100);
            conversion.Cancel();
        });
    });
    EXPECT_EQ(mixing.Result.End, TJobEnd::Cancelled);
    ExpectNothingChanged();

    project.AudioFileName.clear();
    const TExportRun encoding(project, H264(), FFile, [](TVideoExport& conversion) {
        QObject::connect(&conversion, &TVideoExport::Preview, &conversion, &TVideoExport::Cancel);
    });
    EXPECT_EQ(encoding.Result.End, TJobEnd::Cancelled);
    ExpectNothingChanged();
}

// Long exports are encoded in pieces at once; these are forced into three.
TEST_F(Export, PiecesJoinIntoTheSameFramesAsOneEncoder) {
    const struct {
        const char* Name;
        const char* Container;
        int Rate;
        TProjectOptions Project;
    } cases[] = {
        {"a cut that begins and ends inside segments",
         "mp4",
         30,
         {.Video = {.Rate = 30}, .SegmentSeconds = {0.7, 1.6, 1.2}, .CutBegin = 1, .CutEnd = 3}},
        {"a screen that stands still across the joins, and slides",
         "mkv",
         30,
         {.Video = {.Rate = 12, .Hold = 5}, .SegmentSeconds = {2, 2}, .IntroSec = 1, .OutroSec = 1}},
        {"a rate of its own",
         "mov",
         25,
         {.Video = {.Rate = 25}, .SegmentSeconds = {1.5, 1.5}, .CutEnd = 2, .OutroSec = 1}},
        {"a slow recording", "mp4", 30, {.Video = {.Rate = 5}, .SegmentSeconds = {2, 2}, .CutBegin = 1, .IntroSec = 1}},
    };
    for (auto row : cases) {
        SCOPED_TRACE(row.Name);
        row.Project.RecordedSound = true;
        const TProjectState project = MakeProject(row.Project);
        TOutputOptions options = H264(row.Container, "160x96", row.Rate);
        // Without loss, the pictures of both must be the same to the bit.
        options.ExtOptions = "qp=0";
        const auto exported = [&](const char* pieces) {
            qputenv("VIDOMIR_EXPORT_PIECES", pieces);
            const QString file = FFolder + pieces + "." + row.Container;
            const TExportRun run(project, options, file);
            EXPECT_TRUE(run.Done()) << run.Result.Error;
            return file;
        };
        const QString one = exported("1");
        const QString three = exported("3");

        // The sound is encoded once beside the pieces, as beside one encoder, and the file holds it alike.
        const TSound sound = DecodeSound(three);
        EXPECT_NEAR(sound.Seconds(), double(project.TotalLengthSec()), 0.05);
        EXPECT_TRUE(sound.Samples == DecodeSound(one).Samples);
        const TProbe probed = Probe(three);
        const TProbe wantedProbe = Probe(one);
        for (const char* key : {"codec_name", "start_time", "duration", "nb_frames", "bit_rate"})
            EXPECT_EQ(probed.Audio[key], wantedProbe.Audio[key]) << key;
        EXPECT_EQ(probed.Format["duration"], wantedProbe.Format["duration"]);
        EXPECT_EQ(probed.Video["duration"], wantedProbe.Video["duration"]);
        const std::vector<TPacketTimes> packets = VideoPackets(three);
        ASSERT_EQ(std::ssize(packets), project.TotalLengthSec() * row.Rate);
        // Each piece starts on a key frame.
        EXPECT_GE(std::ranges::count_if(packets, &TPacketTimes::Key),
                  std::ranges::count_if(VideoPackets(one), &TPacketTimes::Key) + 2);
        std::vector<double> times;
        for (std::size_t i = 0; i < packets.size(); ++i) {
            EXPECT_TRUE(i == 0 || packets[i].Dts > packets[i - 1].Dts) << "packet " << i;
            times.push_back(packets[i].Pts);
        }
        std::ranges::sort(times);
        // Some containers count milliseconds.
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 1.0 / row.Rate, 0.0011) << "frame " << i;

        const std::vector<QImage> frames = DecodeFrames(three);
        const std::vector<QImage> wanted = DecodeFrames(one);
        ASSERT_EQ(frames.size(), wanted.size());
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_TRUE(frames[i] == wanted[i]) << "frame " << i;
    }
}

// Each encoder comes to a piece as one encoder would, so the pieces spend the same bits and look as good. Where the
// bit rate is more than the pictures need, the encoders fall behind it, and one that jumps to a later piece catches up
// as one encoder would there, though it has been encoding for less time.
TEST_F(Export, PiecesLookAsGoodAsOneEncoder) {
    const TProjectState project = MakeProject(
        {.Video = {.Size = {320, 180}, .Rate = 15, .KeyInterval = 150, .Busy = true}, .SegmentSeconds = {20, 20, 20}});
    // The encoder's own number of threads follows the cores and changes how its rate control spends its bits, so
    // every encoder here has the same few, whatever the machine.
    const auto exported = [&](const char* pieces, int bitrate, bool lossless = false) {
        qputenv("VIDOMIR_EXPORT_PIECES", pieces);
        TOutputOptions options = H264("mp4", "320x180", 15);
        options.VideoBitrate = bitrate;
        options.ExtOptions = lossless ? "threads=4\nqp=0" : "threads=4";
        const QString file = FFolder + pieces + "-" + QString::number(bitrate) + (lossless ? "-lossless" : "") + ".mp4";
        const TExportRun run(project, options, file);
        EXPECT_TRUE(run.Done()) << run.Result.Error;
        return file;
    };
    const QString reference = exported("1", 0, true);
    const struct {
        int Bitrate;
        double Spent;
    } rows[] = {{120'000, 0.97}, {300'000, 0.99}};
    for (const auto& row : rows) {
        const QString one = exported("1", row.Bitrate);
        const std::vector<double> wanted = PsnrBySecond(one, reference, 15);
        ASSERT_EQ(std::ssize(wanted), project.TotalLengthSec());
        for (const char* pieces : {"2", "3"}) {
            SCOPED_TRACE(testing::Message() << pieces << " pieces at " << row.Bitrate);
            const QString file = exported(pieces, row.Bitrate);
            const std::vector<double> seen = PsnrBySecond(file, reference, 15);
            ASSERT_EQ(seen.size(), wanted.size());
            for (std::size_t second = 0; second < seen.size(); ++second)
                EXPECT_GE(seen[second], wanted[second] - 1) << "second " << second;
            EXPECT_GE(VideoKilobits(file), row.Spent * VideoKilobits(one));
        }
    }
}

TEST_F(Export, APieceThatBreaksOrACancelEndsItAndLeavesNothing) {
    qputenv("VIDOMIR_EXPORT_PIECES", "3");
    TProjectState project = MakeProject({.SegmentSeconds = {2, 2, 2}, .OutroSec = 1, .RecordedSound = true});
    Remember(project);
    // The last piece reads it.
    const QString segment = project.Recording.ArrFileName[2].FileName;
    QFile::resize(segment, QFileInfo(segment).size() * 2 / 3);
    const TExportRun broken(project, H264(), FFile);
    EXPECT_EQ(broken.Result.End, TJobEnd::Failed);
    EXPECT_TRUE(broken.Result.Error.contains(segment)) << broken.Result.Error;
    ExpectNothingChanged();

    // Far longer than the cancel needs to arrive.
    project.CutEnd = 4;
    project.SecondBMP.DurationSec = 3600;
    project.AudioFileName.clear();
    const TExportRun cancelled(project, H264(), FFile, [](TVideoExport& conversion) {
        QObject::connect(&conversion, &TVideoExport::Preview, &conversion, &TVideoExport::Cancel);
    });
    EXPECT_EQ(cancelled.Result.End, TJobEnd::Cancelled);
    ExpectNothingChanged();
}

TEST_F(Export, StoredCodecNamesGetTheirTags) {
    const TProjectState project = MakeProject({.SegmentSeconds = {1}});
    for (const auto& [codec, tag] : {std::pair{"divx", "DIVX"}, {"xvid", "XVID"}, {"x264", "H264"}}) {
        ASSERT_TRUE(TExportRun(project, {.FileExt = "avi", .VideoCodec = codec}, FFolder + "a.avi").Done());
        EXPECT_EQ(Probe(FFolder + "a.avi").Video["codec_tag_string"].toString(), tag);
    }
    EXPECT_EQ(ExportTaskOptions({.VideoCodec = "divx", .ExtOptions = "bf=1"}).ExtOptions, "vstrict=unofficial\nbf=1");
}

// What ./run does without a display: the project's metafile intro is drawn there too, with no window at all.
TEST(ExportWithoutWindow, DrawsAMetafileIntro) {
    TProjectState project = MakeProject({.SegmentSeconds = {1}, .IntroSec = 1});
    project.FirstBMP.FileName = PutFile(project.Recording.Folder() + "StartSlide.wmf", Wmf());
    SaveToFile(project, project.XMLProjectFile);
    const QString video = NewFolder() + "video.mp4";

    QProcess bench;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(variable);
    bench.setProcessEnvironment(environment);
    bench.start(ProgramPath() + "../bench/export_bench", {project.XMLProjectFile, video, "--size", "160x96"});
    ASSERT_TRUE(bench.waitForFinished(120'000));
    EXPECT_EQ(std::pair(bench.exitStatus(), bench.exitCode()), std::pair(QProcess::NormalExit, 0))
        << bench.readAllStandardError().toStdString();
    EXPECT_NEAR(Probe(video).Seconds(), 2, 0.2);
    const QImage intro = DecodeFrames(video).at(5);
    EXPECT_GT(qRed(intro.pixel(20, 48)), 200);
}

}  // namespace
}  // namespace vidomir::test
