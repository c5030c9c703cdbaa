#include "common/messages.h"
#include "common/ui/frame_view.h"
#include "common/ui/pos_bar.h"
#include "export/audio/project_sound.h"
#include "export/pipeline/video_export.h"
#include "export/ui/micro_record_form.h"
#include "platform/system/system_errors.h"
#include "tests/fixtures/listening.h"
#include "tests/fixtures/media_probe.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

constexpr double kSpokenHz = 2000;

class VoiceOverWindow : public testing::Test {
protected:
    // The cut crosses from the first segment into the second, and the screen changes only once a second.
    VoiceOverWindow() {
        FillAudioModel(FPlayer, FProject);
        FForm.emplace(FProject, FPlayer);
        Show(*FForm);
    }

    bool Shows(const QString& control) const { return Child(*FForm, control).isVisible(); }
    int ShownFrame() const { return FrameNumberOf(Child<TFrameView>(*FForm, "PanelMix").Frame()); }
    QStringList Takes() const { return QDir(FProject.Recording.Folder()).entryList({"*_micro.mp3"}); }

    // The fed microphone speaks from the moment it is opened, which is a little before the take begins.
    double SpokenInTake() const {
        const double begin = THeard::OfFile(FForm->MicroFileName()).SpanOf(kSpokenHz).Begin;
        EXPECT_THAT(begin, testing::AllOf(testing::Gt(0), testing::Lt(0.81)));
        return begin;
    }

    void RecordUntilFrame(int frame) {
        Click(*FForm, "BitBtnStart");
        ASSERT_TRUE(WaitUntil([&] { return ShownFrame() >= frame; }));
    }

    TSoundCard FCard{{{0, 0.8}, {kSpokenHz, 0.6}}};
    TProjectState FProject = MakeProject({.Video = {.Hold = 10},
                                          .SegmentSeconds = {3, 3},
                                          .CutBegin = 2,
                                          .CutEnd = 5,
                                          .IntroSec = 1,
                                          .RecordedSound = true,
                                          .VoiceSeconds = 5,
                                          .MusicSeconds = {6}});
    TVidomirPlayList FPlayer;
    std::optional<TFormMicroRecord> FForm;
    TDialogScript FDialogs;
};

using VoiceOverWindowInRealTime = VoiceOverWindow;

TEST_F(VoiceOverWindowInRealTime, ATakeIsHeardAtItsTimeInTheExportedFile) {
    EXPECT_TRUE(TFormMicroRecord::FindMicro());
    EXPECT_EQ(Child<QLabel>(*FForm, "LabelTimeTotalView").text(), "00:00:03");
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 20; }));
    Screenshot(*FForm, "voice_over_first");
    RecordUntilFrame(40);
    Screenshot(*FForm, "voice_over_recording");
    ASSERT_TRUE(WaitUntil([&] { return Shows("BitBtnSave") && ShownFrame() == 20; }));
    Screenshot(*FForm, "voice_over_result");
    Click(*FForm, "BitBtnSave");

    ASSERT_EQ(FForm->result(), TFormMicroRecord::kAddTake);
    ASSERT_EQ(FPlayer.PlayListMicro().Count(), 1);
    EXPECT_EQ(FPlayer.PlayListMicro().GetTrack(0)->FileName, FProject.Recording.Folder() + Takes().value(0));
    EXPECT_EQ(FPlayer.PlayListMicro().GetTrack(0)->BeforeSilent, 3000);

    FProject.MicroFileName = FForm->MicroFileName();
    FProject.SleepTimeMicro = FForm->SleepMicro();
    const QString video = NewFolder() + "lesson.avi";
    TVideoExport exporter;
    std::optional<TExportResult> result;
    QObject::connect(&exporter, &TVideoExport::Finished, [&](const TExportResult& end) { result = end; });
    exporter.Start(FProject,
                   {.FileExt = "avi", .AudioCodec = "pcm_s16le", .VideoCodec = "mpeg4", .FrameSize = "160x96"}, video);
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    ASSERT_EQ(result->End, TJobEnd::Done) << result->Error;

    const THeard heard = THeard::OfFile(video);
    const TSpan spoken = heard.SpanOf(kSpokenHz);
    EXPECT_NEAR(heard.SpanOf(RecordedToneHz(2)).Begin, 1, 0.01);
    EXPECT_NEAR(spoken.Begin, 1 + SpokenInTake(), 0.01);
    EXPECT_NEAR(spoken.End - spoken.Begin, 0.6, 0.01);
    EXPECT_LT(heard.SpanOf(kVoiceToneHz).Begin, 0);
}

TEST_F(VoiceOverWindowInRealTime, TheResultPagePlaysTheTakeWithTheRecordingAndCancelAddsNothing) {
    const TBassTrack oldVoice = *FPlayer.PlayListMicro().GetTrack(0);
    RecordUntilFrame(40);
    if (Shows("BitBtnStop"))
        Click(*FForm, "BitBtnStop");
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 20; }));
    EXPECT_LT(FCard.Heard().SpanOf(kSpokenHz).Begin, 0);

    Click(*FForm, "PlayButton");
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 40; }));
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 20; }));
    const THeard heard = FCard.Heard();
    EXPECT_NEAR(heard.SpanOf(kSpokenHz).Begin - heard.SpanOf(RecordedToneHz(2)).End, SpokenInTake() - 1, 0.05);
    EXPECT_LT(heard.SpanOf(MusicToneHz(0)).Begin, 0);

    auto& bar = Child<TPosbar>(*FForm, "ProgressBar");
    Drag(bar, bar.PointOf(2), bar.PointOf(4));
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 40; }));
    EXPECT_EQ(Child<QLabel>(*FForm, "TimeLabelCurrent").text(), "00:00:02");

    Click(*FForm, "BitBtnClose3");
    EXPECT_EQ(FForm->result(), TFormMicroRecord::kCancelled);
    EXPECT_EQ(*FPlayer.PlayListMicro().GetTrack(0), oldVoice);
    EXPECT_THAT(Takes(), testing::IsEmpty());
}

TEST_F(VoiceOverWindowInRealTime, RecordsAgainSurvivesAnEarlyStopAndDeletesEveryTakeThatItDrops) {
    RecordUntilFrame(30);
    Click(*FForm, "BitBtnStop");
    ASSERT_EQ(Takes().size(), 1);
    Click(*FForm, "BitBtnNewRecord");
    EXPECT_THAT(Takes(), testing::IsEmpty());
    // The video is still on its way back, so the recording has not begun.
    Click(*FForm, "BitBtnStart");
    Click(*FForm, "BitBtnStop");
    EXPECT_TRUE(Shows("BitBtnStart"));
    ASSERT_TRUE(WaitUntil([&] { return ShownFrame() == 20; }));
    EXPECT_THAT(Takes(), testing::IsEmpty());

    RecordUntilFrame(30);
    ASSERT_EQ(Takes().size(), 1);
    FForm->close();
    EXPECT_EQ(FForm->result(), TFormMicroRecord::kCancelled);
    EXPECT_THAT(Takes(), testing::IsEmpty());
}

// A take is as long as the time from the click on "Начать запись" to the one on "Остановить", wherever it stops:
// across the change of segment too, and in the window's first take, which opens the video as it begins.
TEST(VoiceOverTakesInRealTime, LastFromTheStartToTheStop) {
    const TSoundCard card{{{1000, 60}}};
    const TProjectState project =
        MakeProject({.Video = {.Hold = 10}, .SegmentSeconds = {5, 5}, .CutBegin = 1, .CutEnd = 9});
    TVidomirPlayList player;
    FillAudioModel(player, project);
    // Short and long, before and after the change of segment 4 s into the cut, in a take that opens the video and
    // in one that finds it shown.
    constexpr int kStopAfterMs[] = {300, 3900, 7500, 4100, 1200, 5600};
    for (int take = 0; take < std::ssize(kStopAfterMs); ++take) {
        SCOPED_TRACE(testing::Message() << "take " << take << ", stopped after " << kStopAfterMs[take] << " ms");
        TFormMicroRecord form(project, player);
        Show(form);
        if (take % 2 == 1) {
            ASSERT_TRUE(WaitUntil([&] { return FrameNumberOf(Child<TFrameView>(form, "PanelMix").Frame()) == 10; }));
        }
        const auto start = std::chrono::steady_clock::now();
        Click(form, "BitBtnStart");
        const auto stop = start + std::chrono::milliseconds(kStopAfterMs[take]);
        ASSERT_TRUE(WaitUntil([&] { return std::chrono::steady_clock::now() >= stop; }));
        // A busy machine lets the stand-in microphone fall behind the wall clock; the take holds what it heard.
        const double heard = card.SecondsHeard();
        Click(form, "BitBtnStop");
        const std::chrono::duration<double> spoken = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(Child(form, "BitBtnSave").isVisible());
        const double seconds = Probe(form.MicroFileName()).Seconds();
        EXPECT_NEAR(seconds, heard, 0.3);
        EXPECT_LE(seconds, spoken.count() + 0.3);
        Click(form, "BitBtnClose3");
    }
}

TEST_F(VoiceOverWindow, SaysSoWhenTheRecordingCannotStart) {
    const TScopedVariable unplugged("SDL_DISKAUDIOFILEIN", NewFolder() + "missing");
    EXPECT_FALSE(TFormMicroRecord::FindMicro());
    FDialogs.ExpectMessage(messages::kMicrophoneUnavailable);
    Click(*FForm, "BitBtnStart");
    ASSERT_TRUE(WaitUntil([&] { return FDialogs.Finished(); }));
    EXPECT_TRUE(Shows("BitBtnStart"));
    EXPECT_THAT(Takes(), testing::IsEmpty());
}

// The take would go into a folder that is no longer there: the folder and the reason are named, not the microphone.
TEST_F(VoiceOverWindow, NamesTheFolderThatTakesNoTake) {
    const QString folder = FProject.Recording.Folder();
    ASSERT_TRUE(QDir().rename(folder, folder.chopped(1) + " moved"));
    FDialogs.ExpectMessage(QDir::toNativeSeparators(folder) + "\n" + SystemErrorText(ENOENT));
    Click(*FForm, "BitBtnStart");
    ASSERT_TRUE(WaitUntil([&] { return FDialogs.Finished(); }));
    EXPECT_TRUE(Shows("BitBtnStart"));
}

TEST(VoiceFileName, TellsTheTimeAndSparesAnEarlierTake) {
    const QString folder = NewFolder();
    const QDateTime time({2015, 3, 5}, {14, 7, 9});
    EXPECT_EQ(PutFile(VoiceFileName(folder, time).Name, "take"), folder + "5_3_2015_14-7-9_micro.mp3");
    EXPECT_EQ(VoiceFileName(folder, time).Name, folder + "5_3_2015_14-7-10_micro.mp3");
    EXPECT_EQ(VoiceFileName(folder + "missing/", time).Error, ENOENT);
}

}  // namespace
}  // namespace vidomir::test
