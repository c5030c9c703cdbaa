#include "platform/media/encoder.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <condition_variable>
#include <future>
#include <mutex>
#include <numbers>

#include "platform/media/input_adapters.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::HasSubstr;

constexpr qint64 kSecond = 1'000'000;
constexpr double kHertz = 1000;

// An encoder whose pictures and endless tone come from the adapters.
class Encoder : public testing::Test {
protected:
    Encoder() {
        FFrames.OnReadFrameCanvas = [this](TFrameCanvas& canvas, const TInputFrameInfo& frame) {
            canvas = FCanvas ? FCanvas(frame) : TFrameCanvas{NumberedFrame(int(frame.FrameNumber), FSize)};
            return kFrameGiven;
        };
        FWave.OnReadWave = [](std::span<std::byte> buffer, const TInputWaveInfo& wave) {
            auto* samples = reinterpret_cast<qint16*>(buffer.data());
            for (size_t i = 0; i < buffer.size() / 2; ++i) {
                const double time = double(wave.SampleNumber + i / 2) / 44100;
                samples[i] = qint16(32767 * kToneAmplitude * std::sin(2 * std::numbers::pi * kHertz * time));
            }
            return int(buffer.size());
        };
    }

    bool SetUpTask(const QString& fileName, const TOutputOptions& options) {
        FEncoder.ClearTasks();
        const int task = FEncoder.AddTask(FFrames.InputName(FRate, FSize), {.ForceFormat = kFrameInputFormat});
        return FEncoder.AddInputFile(task, FWave.InputName(), {.ForceFormat = kWaveInputFormat}) &&
               FEncoder.SetOutputFile(task, fileName, options);
    }

    QString Encode(const QString& name, TOutputOptions options, qint64 lengthUs = kSecond) {
        options.TimeLength = lengthUs;
        EXPECT_TRUE(SetUpTask(FFolder + name, options)) << FEncoder.LastErrMsg();
        const TTerminateInfo end = FEncoder.Run();
        EXPECT_TRUE(end.Finished) << end.ExceptionMsg;
        return FFolder + name;
    }

    // One frame of the picture, compressed without loss.
    QImage RoundTrip(const QImage& picture, QSize frameSize, QRect place = {}) {
        FSize = frameSize;
        FCanvas = [&](const TInputFrameInfo&) { return TFrameCanvas{picture, place}; };
        return DecodeFrames(
                   Encode("still.mkv", {.DisableAudio = true, .VideoCodec = "libx264", .ExtOptions = "qp=0"}, 1))
            .at(0);
    }

    const QString FFolder = NewFolder();
    QSize FSize{160, 96};
    TFrameRate FRate{10, 1};
    std::function<TFrameCanvas(const TInputFrameInfo&)> FCanvas;
    TFrameInputAdapter FFrames;
    TWaveInputAdapter FWave;
    TFFEncoder FEncoder;
};

QImage Filled(QSize size, QRgb color) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

TEST_F(Encoder, EachOutputFrameShowsTheInputFrameOfItsTime) {
    for (const int rate : {25, 4}) {
        const auto frames =
            DecodeFrames(Encode("a.mp4", {.VideoCodec = "x264", .FrameRate = QString::number(rate)}, 2 * kSecond));
        ASSERT_EQ(std::ssize(frames), 2 * rate);
        for (int i = 0; i < 2 * rate; ++i)
            EXPECT_EQ(FrameNumberOf(frames[i]), i * 10 / rate) << "frame " << i << " at " << rate;
    }
}

TEST_F(Encoder, ImpossibleValuesBecomeTheNearestPossibleOnes) {
    const struct {
        const char* File;
        TOutputOptions Options;
        QJsonObject Video;
        QJsonObject Audio;
    } cases[] = {
        {"a.mpg",
         {.AudioCodec = "mp2",
          .AudioSampleRate = 11025,
          .AudioBitrate = 320000,
          .VideoCodec = "mpeg1video",
          .FrameRate = "15"},
         {{"r_frame_rate", "24000/1001"}},
         {{"sample_rate", "16000"}, {"bit_rate", "160000"}}},
        {"b.mpg",
         {.AudioCodec = "pcm_s16le", .VideoCodec = "mpeg2video", .FrameRate = "29,97"},
         {{"r_frame_rate", "30000/1001"}},
         {{"codec_name", "pcm_dvd"}, {"sample_rate", "48000"}}},
        {"a.m4v",
         {.AudioCodec = "libmp3lame",
          .AudioChannels = 6,
          .AudioBitrate = 44100000,
          .VideoCodec = "mpeg4",
          .FrameRate = "23.97"},
         {{"r_frame_rate", "24000/1001"}},
         {{"codec_name", "mp3"}, {"channels", 2}}},
        {"a.avi",
         {.AudioCodec = "ac3",
          .AudioChannels = 6,
          .AudioSampleRate = 22050,
          .AudioBitrate = 32000,
          .VideoCodec = "divx",
          .FrameSize = "161x97"},
         {{"codec_tag_string", "DIVX"}, {"width", 162}, {"height", 98}},
         {{"sample_rate", "32000"}, {"channels", 6}}},
        {"a.swf",
         {.AudioCodec = "libmp3lame", .AudioSampleRate = 48000, .VideoCodec = "flv"},
         {},
         {{"sample_rate", "44100"}}},
        {"a.3gp",
         {.AudioCodec = "libopencore_amrnb", .AudioChannels = 2, .VideoCodec = "h263", .FrameSize = "200x150"},
         {{"width", 176}, {"height", 144}},
         {{"channels", 1}, {"sample_rate", "8000"}}},
        {"b.3gp",
         {.AudioCodec = "libfaac", .VideoCodec = "h263p", .FrameSize = "322x242"},
         {{"codec_name", "h263"}, {"width", 324}},
         {{"codec_name", "aac"}}},
        {"a.mov", {.AudioCodec = "libfaac", .VideoCodec = "xvid"}, {{"codec_name", "mpeg4"}}, {}},
        {"a.ogg", {.AudioCodec = "libvorbis", .AudioBitrate = 32000}, {}, {{"channels", 2}}},
        {"b.ogg",
         {.AudioCodec = "libvorbis", .AudioChannels = 1, .AudioSampleRate = 8000, .AudioBitrate = 500000},
         {},
         {{"channels", 1}}},
        {"a.mp3", {.AudioCodec = "libmp3lame", .AudioBitrate = 44100000}, {}, {{"bit_rate", "320000"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.File);
        TOutputOptions options = row.Options;
        options.DisableVideo = options.VideoCodec.isEmpty();
        const QString file = Encode(row.File, options);
        const TProbe probe = Probe(file);
        for (const QString& key : row.Video.keys())
            EXPECT_EQ(probe.Video[key].toVariant().toString(), row.Video[key].toVariant().toString()) << key;
        for (const QString& key : row.Audio.keys())
            EXPECT_EQ(probe.Audio[key].toVariant().toString(), row.Audio[key].toVariant().toString()) << key;
        EXPECT_GT(DecodeSound(file).Level(kHertz, 0.5, 0.55), kToneAmplitude / 4);
    }
}

TEST_F(Encoder, AnythingElseIsRefusedAtSetUp) {
    const std::pair<TOutputOptions, const char*> cases[] = {
        {{.FileExt = "nothing"}, "Неизвестный формат файла \"nothing\""},
        {{.ForceFormat = "hls"}, "Неизвестный формат файла \"hls\""},
        {{.VideoCodec = "libfaac"}, "Неизвестный кодек \"libfaac\""},
        {{.VideoCodec = "wmv2"}, "Не удалось начать запись файла"},
        {{.VideoPreset = "lost.ffpreset"}, "Не найден файл настроек кодека"},
        {{.FrameRate = "0"}, "Неверная частота кадров"},
        {{.FrameSize = "100000x2"}, "Неверный размер кадра"},
        {{.ExtOptions = "no_such=1"}, "Неизвестный параметр кодирования \"no_such\""},
        {{.DisableAudio = true, .DisableVideo = true}, "ни видео, ни звука"},
    };
    for (const auto& [options, text] : cases) {
        EXPECT_FALSE(SetUpTask(FFolder + "a.mp4", options)) << text;
        EXPECT_THAT(FEncoder.LastErrMsg().toStdString(), HasSubstr(text));
    }
    EXPECT_FALSE(SetUpTask(FFolder + "no folder/a.mp4", {}));
    // The user reads these after a Russian message, so the library's reason is told in Russian too.
    EXPECT_THAT(FEncoder.LastErrMsg().toStdString(), HasSubstr("Не удалось открыть файл"));
    EXPECT_THAT(FEncoder.LastErrMsg().toStdString(), HasSubstr("Файл не найден."));

    const QString staleName = TWaveInputAdapter().InputName();
    EXPECT_LT(FEncoder.AddTask(staleName, {.ForceFormat = kWaveInputFormat}), 0);
    EXPECT_LT(FEncoder.AddTask(FFrames.InputName({}, FSize), {.ForceFormat = kWaveInputFormat + "2"}), 0);
    EXPECT_LT(FEncoder.AddTask(PutFile(FFolder + "text.mp3", "no sound")), 0);
}

TEST_F(Encoder, ColoursAreConvertedAndTaggedByHeight) {
    const QRgb colors[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (const auto& [height, matrix] : {std::pair{718, "smpte170m"}, {720, "bt709"}}) {
        QImage picture({80, height}, QImage::Format_RGB32);
        for (int i = 0; i < 5; ++i)
            QPainter(&picture).fillRect(16 * i, 0, 16, height, colors[i]);
        const QImage lossless = RoundTrip(picture, picture.size());
        EXPECT_EQ(Probe(FFolder + "still.mkv").Video["color_space"].toString(), matrix);
        FCanvas = [&](const TInputFrameInfo&) { return TFrameCanvas{picture}; };
        const QImage jpeg = DecodeFrames(Encode("a.avi", {.DisableAudio = true, .VideoCodec = "mjpeg"}, 1)).at(0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(NearColor(lossless.pixel(16 * i + 8, 100), colors[i], 2)) << matrix << i;
            EXPECT_TRUE(NearColor(jpeg.pixel(16 * i + 8, 100), colors[i], 4)) << "JPEG " << height << i;
        }
    }
}

TEST_F(Encoder, EdgesAreCleanAndAnOddSizeIsNotBlurred) {
    const QRgb color = qRgb(220, 120, 40);
    for (const QSize size : {QSize(853, 481), QSize(1366, 768)}) {
        QImage picture = Filled(size, color);
        QPainter(&picture).fillRect(400, 200, 40, 40, Qt::white);
        QPainter(&picture).fillRect(421, 200, 1, 40, Qt::black);
        const QImage frame = RoundTrip(picture, size);
        for (const QPoint corner :
             {frame.rect().topLeft(), frame.rect().topRight(), frame.rect().bottomLeft(), frame.rect().bottomRight()})
            EXPECT_TRUE(NearColor(frame.pixel(corner), color, 2)) << size.width();
        EXPECT_TRUE(NearColor(frame.pixel(421, 220), qRgb(0, 0, 0), 2));
    }

    const QImage boxed = RoundTrip(Filled({853, 481}, color), {320, 240}, {0, 29, 320, 181});
    for (int y = 0; y < boxed.height(); ++y) {
        const int luma = qGray(boxed.pixel(319, y));
        EXPECT_TRUE(luma < 10 || std::abs(luma - qGray(color)) < 10) << "row " << y;
    }
    EXPECT_TRUE(NearColor(boxed.pixel(0, 10), qRgb(0, 0, 0), 1));
    EXPECT_TRUE(NearColor(boxed.pixel(0, 120), color, 2));
}

// Tall pictures are converted by several threads at once, each taking a band of rows.
TEST_F(Encoder, EveryRowComesThroughInItsPlace) {
    for (const int height : {1080, 1079, 333}) {
        QImage picture({64, height}, QImage::Format_RGB32);
        const auto grey = [](int y) { return 16 + y * 37 % 220; };
        for (int y = 0; y < height; ++y)
            QPainter(&picture).fillRect(0, y, 64, 1, qRgb(grey(y), grey(y), grey(y)));
        const QImage frame = RoundTrip(picture, picture.size());
        for (int y = 0; y < height; ++y)
            ASSERT_NEAR(qGray(frame.pixel(32, y)), grey(y), 3) << "row " << y << " of " << height;
    }
}

TEST_F(Encoder, NoThinStrokeIsLostInScalingDown) {
    QImage picture = Filled({960, 96}, qRgb(255, 255, 255));
    for (int x = 20; x < 940; x += 25)
        QPainter(&picture).fillRect(x, 0, 1, 96, Qt::black);
    const QImage frame = RoundTrip(picture, {320, 32}, {0, 0, 320, 32});
    for (int x = 20; x < 940; x += 25)
        EXPECT_LT(qGray(frame.pixel(x / 3, 16)), 200) << "stroke at " << x;
}

// Replays the decoder's buffer: it fills at the stream's rate, and every frame must be in it when it is due.
TEST_F(Encoder, DvdStreamsAreLegalEvenForNoise) {
    for (const bool pal : {true, false}) {
        SCOPED_TRACE(pal ? "PAL" : "NTSC");
        FSize = {720, pal ? 576 : 480};
        FRate = {30, 1};
        const int bitrate = pal ? 9'000'000 : 4'000'000;
        QRandomGenerator random(1);
        FCanvas = [&](const TInputFrameInfo&) {
            QImage noise(FSize, QImage::Format_RGB32);
            random.fillRange(reinterpret_cast<quint32*>(noise.bits()), noise.sizeInBytes() / 4);
            // Black and white is the hardest kind, which only the best quality has to bear.
            for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(noise.bits()), pal ? noise.sizeInBytes() / 4 : 0))
                pixel = pixel % 2 ? kWhite32 : kBlack32;
            return TFrameCanvas{noise};
        };
        const QString file = Encode("a.dvd",
                                    {.AudioCodec = "ac3",
                                     .VideoCodec = "mpeg2video",
                                     .FrameRate = "12",
                                     .FrameAspectRatio = "16:9",
                                     .GroupPictureSize = 100,
                                     .VideoBitrate = bitrate,
                                     .VideoMaxRate = bitrate,
                                     .VideoMinRate = bitrate,
                                     .VideoBufSize = 4'000'000,
                                     .NormType = pal ? TNormType::ntPAL : TNormType::ntNTSC},
                                    2 * kSecond);
        const TProbe probe = Probe(file);
        EXPECT_EQ(probe.Video["r_frame_rate"].toString(), pal ? "25/1" : "30000/1001");
        EXPECT_EQ(probe.Video["display_aspect_ratio"].toString(), "16:9");
        EXPECT_EQ(probe.Video["side_data_list"][0]["buffer_size"].toInt(), 1835008);
        EXPECT_EQ(probe.SampleRate(), 48000);
        const QByteArray bytes = FileContent(file);
        EXPECT_EQ(bytes.count(QByteArray("\0\0\1\xBA\x44", 5)) * 2048, bytes.size());

        double fullness = 1835008 * 0.75;
        int group = 0;
        const QByteArray packets = RunTool("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries",
                                                       "packet=size,flags", "-of", "csv=p=0", file});
        for (const QByteArray& packet : packets.simplified().split(' ')) {
            fullness -= 8 * packet.split(',')[0].toInt();
            EXPECT_GE(fullness, 0);
            fullness = std::min(fullness + bitrate / (pal ? 25 : 29.97), 1835008.0);
            group = packet.contains('K') ? 1 : group + 1;
            EXPECT_LE(group, pal ? 15 : 18);
        }
    }
}

TEST_F(Encoder, JoinsAndCutsSoundFilesIntoACanonicalWave) {
    const int task = FEncoder.AddTask(WriteTone(FFolder + "1.wav", 500, 1));
    ASSERT_TRUE(FEncoder.AddInputFile(task, WriteTone(FFolder + "2.wav", 900, 1)));
    const QString file = FFolder + "http:joined.wav";
    ASSERT_TRUE(FEncoder.SetOutputFile(
        task, file, {.AudioVolume = 128, .TimeStart = kSecond / 2, .TimeLength = kSecond, .Join = true}));
    TProgressInfo last;
    FEncoder.OnProgress = [&](const TProgressInfo& progress) { last = progress; };
    ASSERT_TRUE(FEncoder.Run().Finished);

    EXPECT_EQ(last.CurrentDuration, kSecond);
    EXPECT_EQ(FileContent(file).size(), 44 + 44100 * 4);
    EXPECT_NEAR(DecodeSound(file).Level(500, 0, 0.5), kToneAmplitude / 2, 0.005);
    EXPECT_NEAR(DecodeSound(file).Level(900, 0.5, 1), kToneAmplitude / 2, 0.005);
}

// The sound is held back until every picture has come from the encoder: none of them can be written before it.
TEST_F(Encoder, ProgressCountsOnlyWhatIsWritten) {
    constexpr int kFrames = 20;
    std::mutex mutex;
    std::condition_variable released;
    int reports = 0;
    bool held = true;
    std::vector<qint64> heldFrames;
    const auto tone = FWave.OnReadWave;
    FWave.OnReadWave = [&](std::span<std::byte> buffer, const TInputWaveInfo& wave) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !held; });
        return tone(buffer, wave);
    };
    FEncoder.ProgressInterval = {};
    FEncoder.OnProgress = [&](const TProgressInfo& progress) {
        const std::lock_guard lock(mutex);
        if (!held)
            return;
        heldFrames.push_back(progress.FrameNumber);
        if (++reports == kFrames) {
            held = false;
            released.notify_all();
        }
    };
    ASSERT_TRUE(SetUpTask(FFolder + "held.mp4", {.VideoCodec = "libx264", .TimeLength = kFrames * kSecond / 10}));
    EXPECT_TRUE(FEncoder.Run().Finished);
    EXPECT_THAT(heldFrames, testing::Each(0));
    EXPECT_EQ(VideoPackets(FFolder + "held.mp4").size(), std::size_t{kFrames});
}

TEST_F(Encoder, TellsAFailureFromAStop) {
    ASSERT_TRUE(SetUpTask("/dev/full", {.FileExt = "mpg", .TimeLength = kSecond}));
    TTerminateInfo end = FEncoder.Run();
    EXPECT_TRUE(end.Exception && !end.Finished);

    FCanvas = [](const TInputFrameInfo& frame) {
        return frame.FrameNumber < 3 ? TFrameCanvas() : throw std::runtime_error("torn");
    };
    ASSERT_TRUE(SetUpTask(FFolder + "torn.avi", {}));
    end = FEncoder.Run();
    EXPECT_FALSE(end.Finished);
    EXPECT_EQ(end.ExceptionMsg, "torn");

    // Nothing but the stop ends these inputs.
    FCanvas = {};
    for (const char* name : {"stopped.mp4", "stopped.m4a"}) {
        ASSERT_TRUE(SetUpTask(FFolder + name, {.DisableVideo = QString(name).endsWith('a')}));
        std::promise<TTerminateInfo> run;
        // Once some seconds are in the file: the encoders may be further on.
        FEncoder.OnProgress = [&](const TProgressInfo&) {
            if (QFileInfo(FFolder + name).size() > 64 * 1024)
                FEncoder.Stop(false);
        };
        FEncoder.OnTerminate = [&](const TTerminateInfo& info) {
            if (info.TaskIndex < 0)
                run.set_value(info);
        };
        FEncoder.ProgressInterval = {};
        FEncoder.Start();
        end = run.get_future().get();
        FEncoder.Stop();
        EXPECT_FALSE(end.Finished || end.Exception) << name;
        const TSound sound = DecodeSound(FFolder + name);
        EXPECT_GT(sound.Seconds(), 1) << name;
        EXPECT_NEAR(sound.Level(kHertz, 0.5, 0.9), kToneAmplitude, 0.02) << name;
        // What is in the file has its sound.
        const TProbe probe = Probe(FFolder + name);
        if (!probe.Video.isEmpty()) {
            EXPECT_NEAR(probe.Audio["duration"].toString().toDouble(), probe.Video["duration"].toString().toDouble(),
                        0.15);
        }
    }
}

}  // namespace
}  // namespace vidomir::test
