#include "export/audio/wave_fader.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TFadeResult;

class WaveFader : public testing::Test {
protected:
    // At 1000 Hz, so that a millisecond is a frame.
    TFadeResult Fade(int channels, int bits, const QByteArray& data, int upMs, int downMs, qsizetype missing = 0) {
        TWaveHeader header{};
        header.i01_L32_ChunkSize = static_cast<quint32>(36 + data.size() + missing);
        header.i06_L16_NumChannels = static_cast<quint16>(channels);
        header.i07_L32_SampleRate = 1000;
        header.i10_L16_BitsPerSample = static_cast<quint16>(bits);
        PutFile(FIn, QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + data);
        QFile::remove(FOut);
        return TWaveFader().run(FIn, FOut, upMs, downMs);
    }

    template <typename T>
    std::vector<int> Samples(std::initializer_list<int> indexes) const {
        const QByteArray data = FileContent(FOut).mid(sizeof(TWaveHeader));
        std::vector<int> samples;
        for (const int index : indexes)
            samples.push_back(qFromLittleEndian<T>(data.sliced(index * sizeof(T), sizeof(T)).constData()));
        return samples;
    }

    // Samples of 16 bits with the value 10000.
    static QByteArray Steady(int count) { return QByteArray("\x10\x27").repeated(count); }

    const QString FIn = NewFolder() + "in.wav";
    const QString FOut = FIn + ".temp.wav";
};

TEST_F(WaveFader, FadesEachLayout) {
    using testing::ElementsAre;
    ASSERT_EQ(Fade(2, 16, Steady(2 * 5000), 100, 1000), Done);
    EXPECT_EQ(FileContent(FOut).left(44), FileContent(FIn).left(44));
    EXPECT_EQ(FileContent(FOut).size(), FileContent(FIn).size());
    EXPECT_THAT(Samples<qint16>({0, 1, 2 * 50, 2 * 50 + 1, 2 * 4000, 2 * 4501, 2 * 4999}),
                ElementsAre(0, 0, 5000, 5000, 10000, 5000, 20));

    ASSERT_EQ(Fade(1, 16, Steady(1000), 100, 100), Done);
    EXPECT_THAT(Samples<qint16>({0, 68, 69, 119, 500, 951}), ElementsAre(10000, 10000, 0, 5000, 10000, 5000));

    ASSERT_EQ(Fade(1, 8, QByteArray(1000, 28), 100, 100), Done);
    EXPECT_THAT(Samples<quint8>({68, 69, 119, 500, 951}), ElementsAre(28, 128, 78, 28, 78));
}

TEST_F(WaveFader, FitsItsFadesIntoTheRealData) {
    ASSERT_EQ(Fade(2, 16, Steady(2 * 256) + "x", 9000, 9000, 3999), Done);
    EXPECT_THAT(Samples<qint16>({2 * 64, 2 * 128, 2 * 194}), testing::ElementsAre(5000, 10000, 5000));
    const QByteArray output = FileContent(FOut);
    EXPECT_EQ(output.size(), 44 + 4 * 256);
    EXPECT_EQ(qFromLittleEndian<quint32>(output.constData() + 4), output.size() - 8);
}

TEST_F(WaveFader, RefusesOtherLayouts) {
    const std::tuple<int, int, TFadeResult, qsizetype> cases[] = {{5, 16, PartialFrame, 0},
                                                                  {2, 24, BadSampleSize, 0},
                                                                  {2, 0, BadSampleSize, 0},
                                                                  {3, 16, BadChannelCount, 44},
                                                                  {0, 16, BadChannelCount, 44}};
    for (const auto& [channels, bits, result, outputSize] : cases) {
        EXPECT_EQ(Fade(channels, bits, Steady(6), 1, 1), result) << channels << 'x' << bits;
        EXPECT_EQ(FileContent(FOut).size(), outputSize);
    }
    EXPECT_EQ(TWaveFader().run(FIn, FIn + "/out.wav", 1, 1), FileError);
    EXPECT_EQ(TWaveFader().run(PutFile(FIn, "RIFF"), FOut, 1, 1), FileError);
}

}  // namespace
}  // namespace vidomir::test
