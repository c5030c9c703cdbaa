#include <QComboBox>
#include <QFileDialog>
#include <QProcess>
#include <QProgressBar>

#include "common/paths.h"
#include "common/shell.h"
#include "common/ui/frame_view.h"
#include "export/ui/zt_string_grid.h"
#include "platform/system/files.h"
#include "tests/export/ui/export_pages_fixture.h"

namespace vidomir::test {
namespace {

using enum TExportPage;

class Export : public TExportPagesTest {
protected:
    void ExpectReplacing(const QString& fileName) {
        Dialogs.ExpectFileDialog(fileName);
        Dialogs.ExpectMessage(NameOf(fileName), QMessageBox::Yes);
    }
};

TEST_F(Export, AviHoldsTheCutAndIsCompleteBeforeTheNotice) {
    Open();
    Screenshot(Pages, "export_targets");
    Click(Pages, "PanelCreateVideo");
    Screenshot(Pages, "export_formats");
    Click(Pages, "PanelFormatAvi");
    Screenshot(Pages, "export_quality");
    EXPECT_TRUE(Pages.Controls().NextConverts);

    const QString output = Folder + "видео.avi";
    std::vector<QImage> frames;
    QObject::connect(&Pages, &TExportPages::VideoCreated, [&] { frames = DecodeFrames(output); });
    Convert(Folder + "видео");
    Screenshot(Pages, "export_end");

    ASSERT_EQ(frames.size(), 60u);
    EXPECT_EQ(FrameNumberOf(frames.front()), 10);
    EXPECT_EQ(FrameNumberOf(frames.back()), 29);
    const TProbe probe = Probe(output);
    EXPECT_EQ(probe.Size(), QSize(320, 192));
    EXPECT_EQ(probe.Video["codec_name"].toString() + ' ' + probe.Audio["codec_name"].toString(), "mpeg4 mp3");

    Click(Pages, "ButtonOpenFile");
    Click(Pages, "ButtonOpenFolderFile");
    EXPECT_THAT(OpenedUrls(2), testing::UnorderedElementsAre(QUrl::fromLocalFile(output),
                                                             QUrl::fromLocalFile(QFileInfo(output).absolutePath())));
    // With no program for a file or a folder, the user is given its path.
    SetOpenerFails(true);
    for (const char* button : {"ButtonOpenFile", "ButtonOpenFolderFile"}) {
        Dialogs.ExpectMessage(output);
        Click(Pages, button);
        EXPECT_TRUE(WaitUntil([this] { return Dialogs.Finished(); })) << button;
    }
    SetOpenerFails(false);
    QFile::remove(output);
    for (const char* button : {"ButtonOpenFile", "ButtonOpenFolderFile"}) {
        Dialogs.ExpectMessage("Файл не найден");
        Click(Pages, button);
    }
}

TEST_F(Export, Mp4TakesTheChosenValuesAndLeavesTheUsersFilesAlone) {
    Open();
    for (const char* name : {"AudioFile.mp3", "MergeAudio.mp3", "FinalMerge.mp3"})
        PutFile(Project.Recording.Folder() + name, "mine");
    const QStringList before = FolderEntries(Project.Recording.Folder());

    ClickThrough({"PanelCreateVideo", "PanelFormatMp4", "ButtonCodec3", "ButtonSettings"});
    Type(Edit("EditFrameSize"), "240ч144");
    QTest::keyClick(&Child(Pages, "ComboBoxModes"), Qt::Key_Up);
    QTest::keyClick(&Child(Pages, "ComboBoxSamples"), Qt::Key_Down);
    Screenshot(Pages, "export_quality_more");
    Convert(Folder + "a.mp4");

    const TProbe probe = Probe(Folder + "a.mp4");
    EXPECT_EQ(probe.Video["codec_name"].toString(), "h264");
    EXPECT_EQ(probe.Size(), QSize(240, 144));
    EXPECT_EQ(probe.Audio["channels"].toInt(), 1);
    EXPECT_EQ(probe.SampleRate(), 48000);
    EXPECT_GT(DecodeSound(Folder + "a.mp4").Level(RecordedToneHz(1), 0.2, 0.8), kToneAmplitude / 2);
    EXPECT_EQ(FolderEntries(Project.Recording.Folder()), before);
    EXPECT_EQ(FileContent(Project.Recording.Folder() + "MergeAudio.mp3"), "mine");
}

TEST_F(Export, OtherFormatsAreFoundOnThePresetsPage) {
    Open();
    for (const auto& [search, name, video] : {std::tuple{"mkv xvid", "a.mkv", "mpeg4"}, {"flac", "a.flac", ""}}) {
        Pages.ShowTargets();
        ClickThrough({"PanelCreateVideo", "PanelFormatHd"});
        Screenshot(Pages, "export_presets");
        Type(Edit("FindEdit"), search);
        QTest::mouseClick(Child<TZTStringGrid>(Pages, "DevicesList").viewport(), Qt::LeftButton, {}, {40, 40});
        Next();
        Screenshot(Pages, QString("export_quality_") + name);
        Convert(Folder + name);
        EXPECT_EQ(Probe(Folder + name).Video["codec_name"].toString(), video);
        EXPECT_NEAR(DecodeSound(Folder + name).Seconds(), 2, 0.15);
    }
}

TEST_F(Export, BackRetracesTheWay) {
    Open();
    const QSignalSpy dvd(&Pages, &TExportPages::DvdRequested);
    Click(Pages, "PanelCreateDvd");
    EXPECT_EQ(dvd.size(), 1);

    const auto wayBack = [&] {
        std::vector<TExportPage> pages;
        while (Pages.Back())
            pages.push_back(Pages.Page());
        return pages;
    };
    ClickThrough({"PanelCreateVideo", "PanelFormatMp4"});
    EXPECT_THAT(wayBack(), testing::ElementsAre(PageSelectFormat, PageSave));
    Click(Pages, "PanelCreateSite");
    Screenshot(Pages, "export_sites");
    EXPECT_FALSE(Pages.Controls().NextEnabled);
    Click(Pages, "PanelSiteYou");
    Next();
    EXPECT_THAT(wayBack(), testing::ElementsAre(TabSheetPresets, PagePostWeb, PageSave));

    ClickThrough({"PanelCreateSite", "PanelSiteVk"});
    Dialogs.ExpectDialog([](QDialog& dialog) {
        EXPECT_THAT(dynamic_cast<QFileDialog&>(dialog).selectedFiles().value(0).toStdString(),
                    testing::EndsWith("/Урок.mp4"));
        dialog.reject();
    });
    Next();
    EXPECT_FALSE(Pages.Converting());
    EXPECT_THAT(wayBack(), testing::ElementsAre(PagePostWeb, PageSave));
}

TEST_F(Export, CancelInEitherPhaseLeavesNothingAndTheNextExportWorks) {
    Open({.IntroSec = 40, .OutroSec = 40, .RecordedSound = true, .MusicSeconds = {60}});
    const QStringList before = FolderEntries(Project.Recording.Folder());
    const QString output = PutFile(Folder + "a.mp4", "old");

    for (const bool inVideo : {false, true}) {
        ClickThrough({"PanelCreateVideo", "PanelFormatMp4"});
        Type(Edit("EditFrameSize"), "1920x1080\n");
        ExpectReplacing(output);
        Next();
        if (inVideo) {
            // The sound is mixed while the pictures are encoded.
            ASSERT_TRUE(WaitUntil([&] {
                return !Child<TFrameView>(Pages, "Image32").Frame().isNull() &&
                       Child<QProgressBar>(Pages, "GaugeAudio").value() == 100;
            }));
            EXPECT_LT(Child<QProgressBar>(Pages, "GaugeVideo").value(), 100);
            Dialogs.ExpectMessage("Остановить конвертирование файла?", QMessageBox::No);
            Click(Pages, "ButtonCancelCreate");
        }
        Screenshot(Pages, inVideo ? "export_progress" : "export_mixing");
        const TExportControls controls = Pages.Controls();
        EXPECT_TRUE(controls.MenusBlocked && !controls.TabsEnabled && !controls.BackEnabled && !controls.NextEnabled);

        Dialogs.ExpectMessage("Остановить конвертирование файла?", QMessageBox::Yes);
        Dialogs.ExpectMessage("Конвертация прервана.");
        Click(Pages, "ButtonCancelCreate");
        WaitFor(PageSave);
        EXPECT_EQ(FolderEntries(Folder), QStringList{"a.mp4"});
        EXPECT_EQ(FileContent(output), "old");
        EXPECT_EQ(FolderEntries(Project.Recording.Folder()), before);
    }

    Project.FirstBMP = Project.SecondBMP = {};
    Pages.SetProject(Project);
    ClickThrough({"PanelCreateVideo", "PanelFormatMp4"});
    Convert(Folder + "b.mp4");
    EXPECT_NEAR(Probe(Folder + "b.mp4").Seconds(), 4, 0.1);
}

TEST_F(Export, AStopQuestionGoesAwayWhenTheExportEndsMeanwhile) {
    Open();
    ClickThrough({"PanelCreateVideo", "PanelFormatMp4"});
    Dialogs.ExpectFileDialog(Folder + "a.mp4");
    Next();
    bool leftOverTheEndPage = false;
    Dialogs.ExpectDialog([&](QDialog& question) {
        QObject::connect(&Pages, &TExportPages::VideoCreated, &question, [&] {
            leftOverTheEndPage = question.isVisible();
            question.reject();
        });
    });
    Click(Pages, "ButtonCancelCreate");
    WaitFor(PageEndConvert);
    EXPECT_FALSE(leftOverTheEndPage);
    EXPECT_NEAR(Probe(Folder + "a.mp4").Seconds(), 2, 0.1);
}

TEST_F(Export, ClosingAsksAndThenLeavesNothing) {
    Open({.IntroSec = 100, .OutroSec = 100});
    EXPECT_TRUE(Pages.ConfirmStop());
    ClickThrough({"PanelCreateVideo", "PanelFormatMp4"});
    Type(Edit("EditFrameSize"), "1920x1080\n");
    Dialogs.ExpectFileDialog(Folder + "a.mp4");
    Next();
    Dialogs.ExpectMessage("Остановить конвертирование файла?", QMessageBox::Yes);
    ASSERT_TRUE(Pages.ConfirmStop());
    Pages.Abort();
    EXPECT_FALSE(Pages.Converting());
    EXPECT_EQ(FolderEntries(Folder), QStringList{});
}

TEST_F(Export, AFailureIsToldWithItsReasonAndNeverAsSuccess) {
    Open();
    const QSignalSpy created(&Pages, &TExportPages::VideoCreated);
    const QSignalSpy crashed(&Pages, &TExportPages::ConversionCrashed);
    const auto fail = [&] {
        ClickThrough({"PanelCreateVideo", "PanelFormatAvi"});
        Next();
        WaitFor(PageSave);
        EXPECT_FALSE(Pages.Controls().MenusBlocked);
    };

    // Permissions do not stop every user, but a device in the file's place does.
    const QString device = NewFolder() + "a.avi";
    ASSERT_TRUE(QFile::link("/dev/null", device));
    Dialogs.ExpectFileDialog(Folder + "no such folder/a.avi");
    Dialogs.ExpectMessage("Указанная папка не найдена");
    ExpectReplacing(device);
    Dialogs.ExpectMessage("Ошибка открытия файла");
    fail();

    const QString secondSegment = PutFile(Project.Recording.ArrFileName[1].FileName, "broken");
    Dialogs.ExpectFileDialog(Folder + "a.avi");
    Dialogs.ExpectMessage(NameOf(secondSegment));
    fail();
    EXPECT_EQ(crashed.size(), 0);

    PutFile(Project.Recording.ArrFileName[0].FileName, "broken");
    Dialogs.ExpectFileDialog(Folder + "a.avi");
    fail();
    ASSERT_EQ(crashed.size(), 1);
    EXPECT_TRUE(crashed[0][0].toString().startsWith("Ошибка конвертации"));

    EXPECT_EQ(created.size(), 0);
    EXPECT_EQ(FolderEntries(Folder), QStringList{});
}

TEST_F(Export, TheRecorderIsEndedOnlyOnceNothingCanRefuseTheExport) {
    Open();
    QProcess recorder;
    recorder.start(ProgramPath() + "Vidomir.exe", {"0"});
    ASSERT_TRUE(WaitUntil([] { return IsRunning("Vidomir.exe"); }));

    const QString device = NewFolder() + "a.avi";
    ASSERT_TRUE(QFile::link("/dev/null", device));
    ExpectReplacing(device);
    Dialogs.ExpectMessage("Ошибка открытия файла");
    ClickThrough({"PanelCreateVideo", "PanelFormatAvi"});
    Next();
    WaitFor(PageSave);
    EXPECT_EQ(recorder.state(), QProcess::Running);

    ClickThrough({"PanelCreateVideo", "PanelFormatAvi"});
    Convert(Folder + "a.avi");
    EXPECT_TRUE(WaitUntil([&] { return recorder.state() == QProcess::NotRunning; }));
    EXPECT_EQ(recorder.exitStatus(), QProcess::CrashExit);
}

}  // namespace
}  // namespace vidomir::test
