#include "common/store/simplo_xml.h"
#include "dvd/tasks/line_tasks.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TJoinMode;

TTask ThroughXml(const TTask& task, TJoinMode mode = jmNone) {
    TLineTasks line;
    line.SetJoinMode(mode);
    line.AddTask(task);
    TLineTasks loaded;
    loaded.LoadFromString(line.SaveToString());
    return loaded.Tasks().at(0);
}

TEST(TaskList, WritesTheKeysInTheOrderThatTheEncoderKnows) {
    TLineTasks line;
    line.AddTask({.OO = {.ExtOptions = "a=1\r\nb=2"}});
    TSimploXML xml;
    ASSERT_TRUE(xml.LoadFromString(line.SaveToString()));
    const TElementDocXML& task = *xml.Root()->FindElement("Task0");
    QStringList keys;
    for (const auto& key : task.Elements())
        keys += key->Name();

    EXPECT_EQ(xml.Root()->Name(), "LineTasks");
    EXPECT_EQ(task.FindElement("ExtOptions")->Text(), "a=1;b=2");
    EXPECT_EQ(keys.join(' '),
              "State LinkObject SplitType SplitValue InputDuration InputVideoCodec InputFileName OutputFileName FrameX "
              "FrameY IO.FileName IO.ForceFormat IO.TimeStart IO.ProgramID IO.ExtOptions IO.Tag IO.Data FileName "
              "FileExt PacketSize MuxRate MuxDelay MuxPreload AudioCodec AudioPreset DisableAudio AudioVolume "
              "AudioChannels AudioSampleRate AudioBitrate AudioBitRateTolerance AudioLanguage AudioSyncMethod AudioTag "
              "VideoCodec VideoPreset DisableVideo FrameRate FrameSize FrameAspectRatio GroupPictureSize VideoBitrate "
              "VideoMaxRate VideoMinRate VideoBitRateTolerance VideoBufSize VideoSyncMethod VideoTag VideoFilters "
              "VideoLanguage SubtitleCodec SubtitlePreset DisableSubtitle SubtitleLanguage InputSync CopyTimestamp "
              "TimeStart TimeLength TargetType NormType NormDefault VideoHookBitsPixel Join ExtOptions Tag Data "
              "CutBegin CutEnd FAS DAS AS VOL REMAUD REPAUD1 REPAUD2");
}

TEST(TaskList, LoadingTurnsStoredValuesIntoEncoderOptions) {
    const TTask task = ThroughXml({.InputDuration = 5'000'000'000,
                                   .InputFileName = "/video/<a&b>.vro",
                                   .OO = {.VideoCodec = "xvid",
                                          .FrameRate = "fast",
                                          .TargetType = TTargetType::ttDVD,
                                          .ExtOptions = "a=1\r\nb=2"},
                                   .AudioParams = {.Volume = 150}});
    EXPECT_EQ(task.InputDuration, 5'000'000'000);
    EXPECT_EQ(task.InputFileName, "/video/<a&b>.vro");
    EXPECT_EQ(task.IO.ExtOptions, "deinterlace\r\n");
    EXPECT_EQ(task.OO, (TOutputOptions{.ForceFormat = "dvd",
                                       .DisableAudio = true,
                                       .AudioVolume = 384,
                                       .VideoCodec = "mpeg4",
                                       .FrameRate = "15",
                                       .VideoTag = "XVID",
                                       .ExtOptions = "a=1\r\nb=2"}));
}

TEST(TaskList, SoundStreamIsMappedOrSwitchedOff) {
    const struct {
        TAudioEncodeParams Audio;
        TJoinMode Mode;
        const char* Map;
        int Active;
        bool Disabled;
    } cases[] = {
        {{1, 1, 1}, jmNone, "", 1, false},
        {{1, 1, 2}, jmNone, "map=0:0\nmap=0:2", 2, false},
        {{1, 1, 2, 100, false, true, "song.mp3"}, jmNone, "", 2, false},
        {{1, 1, 1, 100, true}, jmNone, "", 1, true},
        {{1, 1, 1, 100, true}, jmOnePass, "", -1, false},
        {{1, 1, 1, 100, true, true}, jmNone, "", -1, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        const TTask task = ThroughXml({.AudioParams = expected.Audio}, expected.Mode);
        EXPECT_EQ(task.IO.ExtOptions, expected.Map);
        EXPECT_EQ(task.AudioParams.ActiveAudioStream, expected.Active);
        EXPECT_EQ(task.OO.DisableAudio, expected.Disabled);
    }
}

TEST(TaskList, FrameSizeBecomesPadAndScaleFilters) {
    const struct {
        QSize Source;
        const char* Target;
        const char* Aspect;
        TJoinMode Mode;
        const char* Filters;
    } cases[] = {
        {{640, 480}, "720x576", "16:9", jmNone, "scale=720:576, pad=852:480:106:0:black, hflip"},
        {{1280, 720}, "720x576", "4:3", jmTwoPass, "scale=720:576, pad=1280:960:0:120:black, hflip"},
        {{1280, 720}, "720x576", "4:3", jmOnePass, "scale=720:576, hflip"},
        {{0, 0}, "720x576", "", jmNone, "scale=720:576, hflip"},
        {{640, 480}, "0x576", "16:9", jmNone, "scale=0:576, hflip"},
        {{640, 480}, "", "16:9", jmNone, "hflip"},
    };
    for (const auto& [source, target, aspect, mode, filters] : cases) {
        const TTask task =
            ThroughXml({.OriginalFrameSize = source,
                        .OO = {.FrameSize = target, .FrameAspectRatio = aspect, .VideoFilters = "hflip"}},
                       mode);
        EXPECT_EQ(task.OO.VideoFilters, filters);
        EXPECT_EQ(task.OO.FrameSize, "");
    }
}

TEST(TaskList, LoadsOnlyWhatIsThere) {
    TLineTasks line;
    line.LoadFromString(
        "<LineTasks><Count>9000000000000000000</Count><JoinMode>9</JoinMode>"
        "<Task70000000000><LinkObject>2</LinkObject><InputDuration>9223372036854775807</InputDuration></Task70000000000>"
        "<Task0><LinkObject>1</LinkObject><State>99</State><InputDuration>5</InputDuration>"
        "<CutBegin>-9223372036854775807</CutBegin><CutEnd>9</CutEnd></Task0></LineTasks>");
    ASSERT_EQ(line.Tasks().size(), 2u);
    EXPECT_EQ(line.MajorTask()->LinkObject, 1);
    EXPECT_EQ(line.MajorTask()->OriginalFrameSize, QSize(8, 8));
    EXPECT_EQ(line.GetTaskAtTime(5)->LinkObject, 2);

    for (const char* text :
         {"", "no XML", "<LineTasks><Count>2</Co", "<LineTasks><Count>0</Count><Task0/></LineTasks>"}) {
        line.LoadFromString(text);
        EXPECT_EQ(line.MajorTask(), nullptr) << text;
    }
}

TEST(TaskList, TimelineFollowsTheCuts) {
    TLineTasks line;
    line.AddTask({.LinkObject = 1, .InputDuration = 100, .CutInfo = {20, 50}});
    line.AddTask({.LinkObject = 2, .InputDuration = 100, .CutInfo = {0, 500}});
    line.AddTask({.LinkObject = 3, .InputDuration = 10});
    for (const auto& [time, link] : {std::pair{29, 1}, {30, 2}, {129, 2}, {130, 3}, {1000, 3}})
        EXPECT_EQ(line.GetTaskAtTime(time)->LinkObject, link) << time;
    line.DelTask(0);
    EXPECT_EQ(line.GetTaskAtTime(100)->LinkObject, 3);
}

}  // namespace
}  // namespace vidomir::test
