#include "platform/media/audio_reader.h"

#include "tests/fixtures/listening.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

THeard ReadRest(TAudioReader& reader) {
    QByteArray pcm;
    std::array<qint16, 1000> block;
    while (const size_t count = reader.Read(block))
        pcm.append(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(count * sizeof(qint16)));
    return THeard::OfPcm(pcm);
}

struct TFormatCase {
    const char* Name;
    QStringList Options;
    // Of the tones' times, in seconds: some formats do not declare their encoder's delay.
    double Tolerance;
};

class AudioReaderFormats : public testing::TestWithParam<TFormatCase> {};

TEST_P(AudioReaderFormats, MeasuresSeeksAndReads) {
    const auto& [name, options, tolerance] = GetParam();
    TAudioReader reader(WriteTune(NewFolder() + name, {{0, 0.5}, {500, 2}, {1500, 1.5}}, options));
    EXPECT_NEAR(reader.LengthMs(), 4000, 80);

    for (const qint64 fromMs : {2200, 0, 1700, 300}) {
        SCOPED_TRACE(fromMs);
        reader.SeekMs(fromMs);
        const THeard sound = ReadRest(reader);
        const double change = 2.5 - static_cast<double>(fromMs) / 1000;
        EXPECT_NEAR(sound.SpanOf(1500).Begin, change, tolerance);
        EXPECT_NEAR(sound.Loudness(1500, change + 0.5), 1, 0.15);
        EXPECT_NEAR(sound.Seconds(), change + 1.5, 0.08);
    }
    reader.SeekMs(60'000);
    EXPECT_EQ(ReadRest(reader).Seconds(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, AudioReaderFormats,
    testing::Values(TFormatCase{"a.mp3", {}, 0.002}, TFormatCase{"a.wav", {"-ar", "22050", "-ac", "1"}, 0.002},
                    TFormatCase{"a.flac", {"-ar", "48000"}, 0.002}, TFormatCase{"a.ogg", {}, 0.005},
                    TFormatCase{"a.m4a", {}, 0.002}, TFormatCase{"a.tta", {}, 0.002}, TFormatCase{"a.mka", {}, 0.005},
                    TFormatCase{"vbr.mp3", {"-q:a", "0", "-write_xing", "0"}, 0.03}, TFormatCase{"a.aac", {}, 0.03},
                    TFormatCase{"a.ac3", {}, 0.03}, TFormatCase{"a.mp2", {}, 0.03},
                    TFormatCase{"a.mpa", {"-f", "mp2"}, 0.03}, TFormatCase{"a.wma", {}, 0.06},
                    TFormatCase{"a.dts", {"-strict", "-2"}, 0.03}, TFormatCase{"a.ra", {"-c:a", "ac3"}, 0.06}),
    [](const auto& test) { return QString(test.param.Name).replace('.', '_').toStdString(); });

TEST(AudioReader, CountsAFileAgainWhenItHasChanged) {
    const QString file = NewFolder() + "headless.mp3";
    for (const double seconds : {1, 2})
        EXPECT_NEAR(TAudioReader(WriteTune(file, {{500, seconds}}, {"-write_xing", "0"})).LengthMs(), seconds * 1000,
                    80);
}

TEST(AudioReader, RefusesWhatIsNoSoundAndReadsWhatIsLeftOfADamagedFile) {
    const QString folder = NewFolder();
    WriteNumberedVideo(folder + "video.mp3", 0, 2);
    for (const QString& name : {folder + "missing.mp3", folder, folder + "video.mp3", PutFile(folder + "empty.wav", {}),
                                PutFile(folder + "text.mp3", QByteArray("no sound\n").repeated(500))})
        EXPECT_EQ(TAudioReader::TryOpen(name), nullptr) << name;

    QByteArray bytes = FileContent(WriteTune(folder + "whole.mp3", {{500, 2}, {1500, 2}}));
    bytes.replace(bytes.size() / 4, 2000, QByteArray(2000, '\xFF'));
    TAudioReader reader(PutFile(folder + "damaged.mp3", bytes.left(bytes.size() * 3 / 4)));
    const THeard sound = ReadRest(reader);
    EXPECT_NEAR(sound.Seconds(), 3, 0.25);
    EXPECT_NEAR(sound.Loudness(1500, 2.5), 1, 0.1);
}

}  // namespace
}  // namespace vidomir::test
