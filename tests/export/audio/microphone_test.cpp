#include "export/audio/vidomir_playlist.h"
#include "export/audio/wave_capture.h"
#include "platform/media/encode_inputs.h"
#include "tests/fixtures/listening.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

std::unique_ptr<TSoundInput> OpenCapture(const QString& name) {
    RegisterWaveCapture();
    return std::get<std::unique_ptr<TSoundInput>>(OpenEncodeInput(kWaveCaptureFormat, name));
}

int ReadBuffer(TSoundInput& input) {
    std::array<std::byte, 8192> buffer;
    return input.Read(buffer, {});
}

TEST(WaveCapture, RefusesBadOptions) {
    const std::pair<const char*, const char*> cases[] = {{"r=0", "Bad sample rate 0"},
                                                         {"C=3", "Bad channels number 3"},
                                                         {"f=24", "Bad sample format 24"},
                                                         {"bufsize=3", "Bad buffer size"},
                                                         {"bufsize=2000000000", "Bad buffer size"},
                                                         {"pause_pointer=140737488355328", "Bad pause handle"},
                                                         {"i=7", "No wave audio recording devices found."}};
    for (const auto& [name, error] : cases)
        EXPECT_THAT([&] { OpenCapture(name); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(error)));
}

TEST(WaveCapture, GivesWholeBlocksUnlessPaused) {
    const TSoundCard card;
    TPauseFlag flag;
    flag.Paused = true;
    const auto input = OpenCapture(QString("i=any;bufsize=1002;other=1;pause_pointer=%1").arg(flag.Handle()));
    EXPECT_EQ(ReadBuffer(*input), kReadAgain);

    flag.Paused = false;
    int bytes = 0;
    ASSERT_TRUE(WaitUntil([&] { return (bytes = ReadBuffer(*input)) != kReadAgain; }));
    EXPECT_EQ(bytes, 1000);
}

TEST(VoiceOver, NeedsAMicrophoneAndAWritableFile) {
    const QString folder = NewFolder();
    TVidomirPlayList sound;
    sound.AddAudio(WriteTone(folder + "old.wav", 500, 1), TAudioType::AT_Micro);
    EXPECT_TRUE(TVidomirPlayList::CheckMicroRecord());
    EXPECT_FALSE(sound.StartFFRecord(folder + "missing/take.mp3", 3));

    const TScopedVariable noDevice("SDL_AUDIODRIVER", "none");
    EXPECT_FALSE(TVidomirPlayList::CheckMicroRecord());
    EXPECT_FALSE(sound.StartFFRecord(folder + "take.mp3", 3));
    EXPECT_FALSE(sound.StopFFRecord());
    EXPECT_EQ(sound.PlayListMicro().Count(), 1);
    EXPECT_EQ(sound.SleepMicro, 0);
    EXPECT_THAT(FolderEntries(folder), testing::ElementsAre("old.wav"));
}

TEST(VoiceOverInRealTime, RecordsWhatASoundServerPlaysAndKeepsItWhenTheServerGoes) {
    TSoundServer server;
    const QString folder = NewFolder();
    TVidomirPlayList sound;
    bool interrupted = false;
    QObject::connect(&sound, &TVidomirPlayList::RecordInterrupted, [&] { interrupted = true; });
    sound.AddAudio(WriteTone(folder + "tone.wav", 1000, 60), TAudioType::AT_Track);
    ASSERT_TRUE(sound.StartFFRecord(folder + "take.mp3", 10));
    sound.Play();
    ASSERT_TRUE(WaitUntil([&] { return sound.Position() > 2500; }));
    EXPECT_FALSE(interrupted);

    server.Unplug();
    ASSERT_TRUE(WaitUntil([&] { return interrupted; }));
    EXPECT_TRUE(sound.StopFFRecord());
    const THeard take = THeard::OfFile(folder + "take.mp3");
    const TSpan tone = take.SpanOf(1000, 0.85);
    EXPECT_GT(tone.End - tone.Begin, 0.5);
    ASSERT_EQ(sound.PlayListMicro().Count(), 1);
    EXPECT_EQ(sound.PlayListMicro().GetTrack(0)->BeforeSilent, 10'000);
    EXPECT_NEAR(sound.PlayListMicro().GetTrack(0)->CutEnd, take.Seconds() * 1000, 50);

    // The timeline goes on without its device.
    const qint64 position = sound.Position();
    EXPECT_TRUE(WaitUntil([&] { return sound.Position() > position + 100; }));
}

}  // namespace
}  // namespace vidomir::test
