#include "project/document/project_io.h"

#include "common/messages.h"
#include "common/store/project_file.h"
#include "platform/raster/picture_file.h"
#include "project/document/project_opener.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using TKeys = std::vector<std::pair<QString, QString>>;

QString WriteKeys(const QString& fileName, const TKeys& keys, const QString& rootName = "CapselaProject") {
    TProjectFile file(fileName);
    file.OpenFile(false);
    TElementDocXML* root = file.AddElementXML(rootName, nullptr);
    for (const auto& [name, value] : keys)
        file.WriteString(root, name, value);
    file.FlushXML();
    return fileName;
}

TKeys ReadKeys(const QString& fileName) {
    TProjectFile file(fileName);
    file.OpenFile(true);
    TKeys keys;
    for (const auto& element : file.GetRoot()->Elements())
        keys.emplace_back(element->Name(), element->Text());
    return keys;
}

TEST(ProjectFile, WritesEveryKeyInOrderAndReadsThemBack) {
    TProjectState project = MakeProject({.SegmentSeconds = {2, 3},
                                         .CutBegin = 1,
                                         .CutEnd = 4,
                                         .IntroSec = 3,
                                         .RecordedSound = true,
                                         .VoiceSeconds = 1,
                                         .VoiceStartSec = 2,
                                         .MusicSeconds = {1, 0.5}});
    project.AudioList[0].CutBegin = 250;
    project.VolumeMicro = {3, true};
    project.VolumeTrack = {10, false};
    project.ActivePageIndex = 0;
    project.TabIndex = 3;
    SaveToFile(project, project.XMLProjectFile);

    const QString folder = project.Recording.Folder();
    const TKeys expected = {{"InputDuration", "20"},
                            {"VideoCodec", "divx"},
                            {"SPFileName", folder + "Урок.sp"},
                            {"NewMode", "-1"},
                            {"CutBegin", "1"},
                            {"CutEnd", "4"},
                            {"AudioCapture", folder + "Урок.wav"},
                            {"MicroBeforeSilent", "2"},
                            {"MicroCapture", folder + "Урок_micro.wav"},
                            {"VolumeMusic", "0"},
                            {"VolumeMicro", "3"},
                            {"VolumeTrack", "10"},
                            {"MuteMusic", "0"},
                            {"MuteMicro", "-1"},
                            {"MuteTrack", "0"},
                            {"FirstBMP", folder + "StartSlide.bmp"},
                            {"SecondBMP", ""},
                            {"FirstBMPDuration", "3"},
                            {"SecondFirstBMPDuration", "5"},
                            {"MusicAdd", "2"},
                            {"Music0", folder + "Урок музыка 0.wav"},
                            {"Music1", folder + "Урок музыка 1.wav"},
                            {"MusicCutBegin0", "250"},
                            {"MusicCutEnd0", "1000"},
                            {"MusicDuration0", "1000"},
                            {"MusicCutBegin1", "0"},
                            {"MusicCutEnd1", "500"},
                            {"MusicDuration1", "500"},
                            {"ActivePage", "1"},
                            {"TabIndex", "3"},
                            {"CountFiles", "2"}};
    EXPECT_EQ(ReadKeys(project.XMLProjectFile), expected);

    TProjectState read = OpenProject(project.XMLProjectFile);
    EXPECT_EQ(read.TotalLengthSec(), 6);
    EXPECT_EQ(read.MusicLengthSec(), 1);
    EXPECT_EQ(read.VolumeMicro.Percent(), 70);
    read.TabIndex = 3;
    SaveToFile(read, folder + "copy.qdr");
    EXPECT_EQ(ReadKeys(folder + "copy.qdr"), expected);
}

TEST(ProjectFile, AFileWithOnlyARecordingGetsTheDefaults) {
    const QString folder = NewFolder();
    WriteNumberedVideo(folder + "a.sp", 0, 35);
    const TProjectState project = OpenProject(WriteKeys(folder + "Мой урок.qdr", {{"spfilename", folder + "a.sp"}}));
    EXPECT_EQ(project.ProjectName, "Мой урок");
    EXPECT_EQ(project.Recording.CountFiles(), 0);
    EXPECT_EQ(project.Recording.FrameSize(), QSize(160, 96));
    EXPECT_EQ(project.CutEnd, 4);
    EXPECT_EQ(project.TotalLengthSec(), 4);
    EXPECT_FALSE(project.OpenFileNewMode);
}

TEST(ProjectFile, WindowsPathsMeanFilesBesideTheProjectAndWildNumbersAreHeld) {
    const QString folder = NewFolder();
    WriteNumberedVideo(folder + "a.b000.sp", 0, 20);
    WriteTone(folder + "a.wav", 440, 0.1);
    ASSERT_TRUE(WritePicture(folder + "slide.bmp", TBitmap32(48, 48, kIntroColor).Image()));
    const TProjectState project = OpenProject(WriteKeys(folder + "a.qdr", {{"ProjectName", "Имя"},
                                                                           {"SPFileName", R"(C:\Видео\a.b.sp)"},
                                                                           {"CountFiles", "9000000000000"},
                                                                           {"AudioCapture", R"(\\server\share\a.wav)"},
                                                                           {"MicroCapture", "http://localhost/a.wav"},
                                                                           {"FirstBMP", "d:/slide.bmp"},
                                                                           {"FirstBMPDuration", "-7"},
                                                                           {"CutBegin", "-3"},
                                                                           {"CutEnd", "999"},
                                                                           {"VolumeTrack", "55"}}));
    EXPECT_EQ(project.ProjectName, "Имя");
    EXPECT_EQ(project.Recording.CountFiles(), 1);
    EXPECT_EQ(project.AudioFileName, folder + "a.wav");
    EXPECT_EQ(project.MicroFileName, "");
    EXPECT_EQ(project.TotalLengthSec(), 1 + 2);
    EXPECT_EQ(project.VolumeTrack.Percent(), 0);

    const TBitmap32& frame = project.FirstBMP.Frame;
    ASSERT_EQ(frame.Size(), QSize(160, 96));
    EXPECT_EQ(frame.Pixel(31, 48), kBlack32);
    EXPECT_EQ(frame.Pixel(33, 48), kIntroColor);
}

TEST(SegmentTable, EndsBeforeTheFirstSegmentThatCannotBeMeasured) {
    const std::function<void(const QString&)> spoilers[] = {
        [](const QString& file) { QFile::remove(file); },
        [](const QString& file) { PutFile(file, {}); },
        [](const QString& file) { PutFile(file, QByteArray(5000, '\x93')); },
        [](const QString& file) { PutFile(file, FileContent(file).left(100)); },
        [](const QString& file) { WriteTone(file, 440, 1); },
    };
    for (const auto& spoil : spoilers) {
        const TProjectState whole = MakeProject({.SegmentSeconds = {1.5, 0.7, 1, 1}});
        const QString base = whole.Recording.Folder() + "Урок";
        spoil(base + "002.sp");
        const TProjectState project = OpenProject(whole.XMLProjectFile);
        EXPECT_THAT(project.Recording.ArrFileName,
                    ElementsAre(TRecFile{0, base + "000.sp", 1'500'000, 0, 1'500'000},
                                TRecFile{1, base + "001.sp", 700'000, 1'500'000, 2'200'000}));
        EXPECT_EQ(project.CutEnd, 2);
    }
    EXPECT_EQ(SegmentFileName("/a.b/c.sp", 1000), "/a.b/c1000.sp");
}

TEST(ProjectFile, SavingWhileFilesAreAwayLosesNoneOfThem) {
    const TProjectState whole = MakeProject({.SegmentSeconds = {2, 2, 2},
                                             .CutBegin = 3,
                                             .CutEnd = 5,
                                             .RecordedSound = true,
                                             .VoiceSeconds = 1,
                                             .VoiceStartSec = 3});
    const TKeys before = ReadKeys(whole.XMLProjectFile);
    for (const QString& file : {whole.Recording.ArrFileName[1].FileName, whole.AudioFileName, whole.MicroFileName})
        ASSERT_TRUE(QFile::remove(file));

    const TProjectState partial = OpenProject(whole.XMLProjectFile);
    EXPECT_EQ(partial.CutEnd, 2);
    EXPECT_EQ(partial.AudioFileName + partial.MicroFileName, "");
    SaveToFile(partial, whole.XMLProjectFile);
    EXPECT_EQ(ReadKeys(whole.XMLProjectFile), before);
}

// Whatever the editor saves, it opens.
TEST(ProjectFile, AProjectOfThousandsOfMusicEntriesOpensAgain) {
    TProjectState project = MakeProject({.MusicSeconds = {1}});
    const QString music = FolderOf(project.XMLProjectFile) + QString(100, u'м') + ".mp3";
    ASSERT_TRUE(QFile::copy(project.AudioList[0].FileName, music));
    project.AudioList.assign(5000, {.FileName = music, .Duration = 1000, .CutEnd = 1000});
    SaveToFile(project, project.XMLProjectFile);
    ASSERT_GT(QFileInfo(project.XMLProjectFile).size(), 2 << 20);
    EXPECT_EQ(OpenProject(project.XMLProjectFile).AudioList, project.AudioList);
}

// The program names the slides and the voice-over itself, so a link of their names is none of them.
TEST(ProjectFile, SlidesAndVoiceOverThatAreLinksAreNotRead) {
    const TProjectState whole = MakeProject({.IntroSec = 2, .VoiceSeconds = 1});
    const QString elsewhere = NewFolder();
    for (const QString& file : {whole.FirstBMP.FileName, whole.MicroFileName}) {
        const QString moved = elsewhere + NameOf(file);
        ASSERT_TRUE(QFile::rename(file, moved));
        ASSERT_TRUE(QFile::link(moved, file));
    }
    const TKeys before = ReadKeys(whole.XMLProjectFile);
    const TProjectState linked = OpenProject(whole.XMLProjectFile);
    EXPECT_FALSE(linked.FirstBMP.Exists());
    EXPECT_EQ(linked.MicroFileName, "");
    SaveToFile(linked, whole.XMLProjectFile);
    EXPECT_EQ(ReadKeys(whole.XMLProjectFile), before);
}

QString Grown(const QString& fileName, qint64 size) {
    QFile(fileName).resize(size);
    return fileName;
}

TEST(ProjectFile, EachFailureHasItsReasonAndLeavesNothingToSave) {
    using enum TReadFailure;
    const QString folder = NewFolder();
    const QString good = folder + "good.sp";
    WriteNumberedVideo(good, 0, 10);
    const std::pair<QString, TReadFailure> cases[] = {
        {folder + "missing.qdr", FilesNotFound},
        {WriteKeys(folder + "1.qdr", {{"SPFileName", folder + "gone.sp"}, {"CountFiles", "3"}}), FilesNotFound},
        {WriteKeys(folder + "2.qdr", {{"SPFileName", good}, {"MusicAdd", "9000000000000"}}), FilesNotFound},
        {WriteKeys(folder + "3.qdr", {{"SPFileName", "concat:" + good}}), FilesNotFound},
        {WriteKeys(folder + "4.qdr", {{"SPFileName", good}}, "capselaproject"), WrongFormat},
        {PutFile(folder + "5.qdr", "not a container"), WrongFormat},
        {WriteKeys(folder + "6.qdr", {{"SPFileName", folder + "5.qdr"}}), RecordingUnreadable},
        // Far larger than anything the editor saves, and refused before it is read.
        {Grown(WriteKeys(folder + "7.qdr", {{"SPFileName", good}}), qint64{65} << 20), WrongFormat},
    };
    for (const auto& [fileName, failure] : cases) {
        const TReadResult result = ReadProjectFile(fileName);
        EXPECT_EQ(result.Failure, failure) << fileName;
        EXPECT_THROW(SaveToFile(result.Project, folder + "saved.qdr"), std::runtime_error);
    }
    EXPECT_FALSE(FileExists(folder + "saved.qdr"));
    EXPECT_EQ(
        ReadProjectFile(WriteKeys(folder + "8.qdr", {{"SPFileName", good}, {"Note", QString(300'000, 'x')}})).Failure,
        None);
}

class ProjectOpener : public testing::Test {
protected:
    ProjectOpener() {
        QObject::connect(&Opener, &TProjectOpener::Opened, [this](const TProjectState& p) { Events << p.ProjectName; });
        QObject::connect(&Opener, &TProjectOpener::Waiting, [this] { Events << "waiting"; });
        QObject::connect(&Opener, &TProjectOpener::Failed, [this](const QString& text) { Events << text; });
    }

    QStringList Load(const QString& fileName) {
        Events.clear();
        Opener.LoadFromFile(fileName);
        EXPECT_TRUE(WaitUntil([this] { return !Opener.Busy(); }));
        return Events;
    }

    QStringList Events;
    TProjectOpener Opener{nullptr, std::chrono::milliseconds(1)};
};

TEST_F(ProjectOpener, OnlyTheLatestRequestIsHeard) {
    Opener.LoadFromFile(MakeProject({.Name = "first"}).XMLProjectFile);
    EXPECT_THAT(Load(MakeProject({.Name = "second"}).XMLProjectFile), ElementsAre("second"));
    EXPECT_THAT(Load(NewFolder() + "missing.qdr"), ElementsAre(messages::kProjectFilesNotFound));
}

TEST_F(ProjectOpener, TriesAnUnfinishedRecordingSixTimesMore) {
    const TProjectState project = MakeProject({.SegmentSeconds = {1}});
    const QString segment = project.Recording.ArrFileName[0].FileName;
    const QByteArray content = FileContent(segment);
    PutFile(segment, {});
    EXPECT_EQ(Load(project.XMLProjectFile), QStringList(6, "waiting") << messages::kWrongFileFormat);

    QObject::connect(&Opener, &TProjectOpener::Waiting, [&] { PutFile(segment, content); });
    EXPECT_THAT(Load(project.XMLProjectFile), ElementsAre("waiting", "Урок"));
}

}  // namespace
}  // namespace vidomir::test
