#include "common/clock_text.h"
#include "tests/app/workspace_fixture.h"

namespace vidomir::test {
namespace {

using Editing = TWorkspaceTest;
using enum TAudioType;

TEST(ClockText, IsReadLeniently) {
    const std::pair<const char*, qint64> cases[] = {
        {"01:75:80", 7199}, {"99:00:01", 356401}, {"xx:02:0y", 120}, {"0:01:00", 0}, {"", 0}};
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ParseHmsToSeconds(text), seconds) << text;
    EXPECT_EQ(SecondsToClockText(7199), "01:59:59");
}

TEST_F(Editing, MarkersKeepTheirOrderAndRange) {
    Open({.SegmentSeconds = {5, 5}});
    const struct {
        void (TProjectEditor::*Move)(qint64);
        qint64 To, Begin, End;
    } moves[] = {
        {&TProjectEditor::SetCutEnd, 99, 0, 10},  {&TProjectEditor::SetCutBegin, 99, 9, 10},
        {&TProjectEditor::SetCutBegin, 3, 3, 10}, {&TProjectEditor::SetCutEnd, 0, 3, 4},
        {&TProjectEditor::CutLeftAt, 8, 4, 8},    {&TProjectEditor::CutRightAt, 1, 1, 4},
        {&TProjectEditor::CutLeftAt, 4, 3, 4},    {&TProjectEditor::CutRightAt, 7, 3, 7},
    };
    for (const auto& move : moves) {
        std::invoke(move.Move, Editor, move.To);
        EXPECT_EQ(std::pair(Project.CutBegin, Project.CutEnd), std::pair(move.Begin, move.End));
        EXPECT_EQ(Workspace.Modified(), &move != moves);
    }
}

TEST_F(Editing, EditsReplaceWhatWasKeptForMissingFiles) {
    const TProjectState whole = Open({.SegmentSeconds = {3, 3}, .CutEnd = 5, .VoiceSeconds = 1});
    ASSERT_TRUE(QFile::remove(whole.Recording.ArrFileName[1].FileName) && QFile::remove(whole.MicroFileName));
    Session.LoadFromFile(whole.XMLProjectFile);
    ASSERT_TRUE(WaitUntil([this] { return !Session.Opening(); }));
    Editor.SetCutEnd(2);
    Editor.SetVoice(WriteTone(NewFolder() + "take.wav", 500, 1), 0);
    Editor.DeleteVoice();
    ASSERT_TRUE(Session.Save());

    const TProjectState saved = OpenProject(whole.XMLProjectFile);
    EXPECT_EQ(saved.CutEnd, 2);
    EXPECT_EQ(saved.Missing.MicroFileName, "");
    EXPECT_EQ(saved.Missing.CountFiles, 2);
}

TEST_F(Editing, AnEmptyCutInTheFileMeansTheWholeRecording) {
    Open({.CutBegin = 2, .CutEnd = 2});
    EXPECT_EQ(std::pair(Project.CutBegin, Project.CutEnd), std::pair(0LL, 4LL));
}

TEST_F(Editing, EachMusicFileKeepsItsOwnCutInThePlayerAndInTheFile) {
    const auto music = Open({.MusicSeconds = {1, 2, 3, 4}}).AudioList;
    EXPECT_FALSE(Editor.MoveMusic(0, -1));
    EXPECT_FALSE(Editor.MoveMusic(3, 4));
    EXPECT_FALSE(Workspace.Modified());

    const TSoundParams trimmed{music[2].FileName, music[2].Duration, 500, 2500};
    Editor.ApplyMusicTrim(2, trimmed);
    Editor.DeleteMusic(1);
    EXPECT_TRUE(Editor.MoveMusic(1, 0));
    ASSERT_TRUE(Session.Save());

    const std::vector expected{trimmed, music[0], music[3]};
    EXPECT_EQ(OpenProject(Project.XMLProjectFile).AudioList, expected);
    ASSERT_EQ(Sound.PlayListMusic().Count(), 3);
    for (int index = 0; index < 3; ++index) {
        const TBassTrack& track = *Sound.PlayListMusic().GetTrack(index);
        EXPECT_EQ((TSoundParams{track.FileName, expected[index].Duration, track.CutBegin, track.CutEnd}),
                  expected[index]);
    }
}

TEST_F(Editing, SlidesShiftTheTimelineAndTheSound) {
    Open({.SegmentSeconds = {5, 5}, .CutBegin = 2, .CutEnd = 8, .IntroSec = 5, .OutroSec = 3, .RecordedSound = true});
    Workspace.GoTo(TStep::Slides);
    EXPECT_EQ(std::pair(Playback.BarPosition(), Playback.Timeline().Max()), std::pair(2LL, 16LL));

    Editor.SetSlideDuration(TSlideKind::Intro, 150);
    EXPECT_EQ(Sound.SlideStart(), 100);
    Editor.DeleteSlide(TSlideKind::Outro);
    EXPECT_EQ(std::pair(Sound.SlideStart(), Playback.Timeline().Max()), std::pair(100LL, 108LL));
    Editor.DeleteSlide(TSlideKind::Intro);
    EXPECT_EQ(Sound.PlayListTrack().GetTrack(0)->BeforeSilent, 2000);
}

TEST_F(Editing, VolumesMutesAndTheVoiceOversDeletionAreChangesToSave) {
    const struct {
        const char* Name;
        std::function<void()> Edit;
        int MusicBar;
        bool TrackMuted;
        bool VoiceKept;
    } edits[] = {
        {"volume", [this] { Editor.SetVolumeBar(AT_Music, 3); }, 3, false, true},
        {"mute", [this] { Editor.ToggleMute(AT_Track); }, 0, true, true},
        {"voice-over", [this] { Editor.DeleteVoice(); }, 0, false, false},
    };
    Answer = TSaveAnswer::Yes;
    for (const auto& edit : edits) {
        const QString file = Open({.VoiceSeconds = 1}).XMLProjectFile;
        // Where the bar already stands.
        Editor.SetVolumeBar(AT_Micro, 0);
        EXPECT_FALSE(Workspace.Modified()) << edit.Name;
        edit.Edit();
        EXPECT_TRUE(Workspace.Modified()) << edit.Name;
        ASSERT_TRUE(Session.CloseProject());

        const TProjectState saved = OpenProject(file);
        EXPECT_EQ(std::tuple(saved.VolumeMusic.BarPosition, saved.VolumeTrack.Mute, !saved.MicroFileName.isEmpty()),
                  std::tuple(edit.MusicBar, edit.TrackMuted, edit.VoiceKept))
            << edit.Name;
    }
    EXPECT_EQ(Questions, 3);
}

TEST_F(Editing, VolumesReachThePlayerAndSurviveAReload) {
    const QString file = Open({}).XMLProjectFile;
    Editor.ToggleMute(AT_Music);
    Editor.ToggleMute(AT_Micro);
    Editor.SetVolumeBar(AT_Music, 3);
    Editor.SetVolumeBar(AT_Track, 10);
    ASSERT_TRUE(Session.Save());

    const auto heard = [this] {
        return std::tuple(Sound.VolumeMusic(), Sound.MuteMusic(), Sound.MuteMicro(), Sound.VolumeTrack());
    };
    EXPECT_EQ(heard(), std::tuple(70, false, true, 0));
    Open({});
    EXPECT_EQ(heard(), std::tuple(100, false, false, 100));
    Session.LoadFromFile(file);
    ASSERT_TRUE(WaitUntil([this] { return !Session.Opening(); }));
    EXPECT_EQ(heard(), std::tuple(70, false, true, 0));
}

}  // namespace
}  // namespace vidomir::test
