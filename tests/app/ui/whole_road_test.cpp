// From a recording to a finished video, by the real window's controls alone.

#include "common/messages.h"
#include "common/ui/pos_bar.h"
#include "tests/app/ui/main_form_fixture.h"
#include "tests/fixtures/listening.h"

namespace vidomir::test {
namespace {

// The mean difference of a colour channel.
double Difference(const QImage& left, const QImage& right) {
    const QImage fitted = right.scaled(left.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb a = left.pixel(x, y), b = fitted.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * left.width() * left.height());
}

class WholeRoad : public TMainFormTest {
protected:
    void StartExport(const QString& fileName) {
        Choose("MenuItemCreateVideo");
        Click("PanelFormatMp4");
        EXPECT_EQ(Text("ButtonNext"), messages::kConvert);
        Screenshot(*Form, "main-quality");
        Dialogs.ExpectFileDialog(fileName);
        Click("ButtonNext");
    }

    const QString Output = NewFolder();
};

TEST_F(WholeRoad, OpenTrimSlideMusicSaveExportAndReadBack) {
    const QString file =
        MakeProject({.Video = {.Size = {640, 360}}, .SegmentSeconds = {3, 3}, .RecordedSound = true}).XMLProjectFile;
    Dialogs.ExpectFileDialog(file);
    Click("PanelOpenProject");
    WaitForProject(file);

    auto& bar = Control<TPosbar>("ProgressBar");
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.PointOf(1));
    Click("ButtonCutLeft");
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.PointOf(5));
    Click("ButtonCutRight");
    Click("ButtonNext");

    Dialogs.ExpectDialog([](QDialog& wizard) {
        const auto next = [&] {
            EXPECT_TRUE(WaitUntil([&] { return Child(wizard, "ButtonNext").isEnabled(); }));
            test::Click(wizard, "ButtonNext");
        };
        // The template is read while the window waits.
        next();
        next();
    });
    Click("ButtonSlideLeft");
    ASSERT_TRUE(Project().FirstBMP.Exists());
    Type(Control("EditTimeStart"), "2");
    Click("ButtonNext");

    AddMusicFile(WriteTone(NewFolder() + "music.wav", MusicToneHz(0), 8));
    Click("ButtonSaveProject");
    const TProjectState saved = OpenProject(file);
    EXPECT_EQ(std::tuple(saved.CutBegin, saved.CutEnd, saved.FirstBMP.LengthSec(), saved.AudioList.size()),
              std::tuple(1, 5, 2, 1u));

    const QString video = Output + "урок.mp4";
    StartExport(video);
    Dialogs.ExpectDialog([](QDialog& notice) { test::Click(notice, "ButtonOk"); });
    ASSERT_TRUE(WaitUntil([this] { return Dialogs.Finished(); }));
    EXPECT_TRUE(Control("PageEndConvert").isVisible());
    EXPECT_TRUE(Control<QAction>("MenuItemOpenProject").isEnabled());
    Screenshot(*Form, "main-end");

    EXPECT_NEAR(Probe(video).Seconds(), 6, 0.2);
    const std::vector<QImage> frames = DecodeFrames(video, 10);
    ASSERT_GT(frames.size(), 55u);
    EXPECT_LT(Difference(frames[10], saved.FirstBMP.Frame.Image()), 6);
    // Two seconds of the intro stand where the recording's first second was.
    EXPECT_NEAR(FrameNumberOf(frames[32]), 22, 1);
    EXPECT_NEAR(FrameNumberOf(frames[52]), 42, 1);

    const THeard heard = THeard::OfFile(video);
    EXPECT_NEAR(heard.SpanOf(RecordedToneHz(1)).Begin, 2, 0.1);
    EXPECT_NEAR(heard.SpanOf(RecordedToneHz(4)).Begin, 5, 0.1);
    EXPECT_LT(heard.SpanOf(RecordedToneHz(0)).Begin, 0);
    EXPECT_GT(heard.Loudness(MusicToneHz(0), 3), 0.5);
}

TEST_F(WholeRoad, ClosingDuringAnExportAsksFirstAndLeavesNothingBehind) {
    // Long enough to be still running when the window is closed.
    const TProjectState project =
        MakeProject({.Video = {.Size = {1280, 720}}, .IntroSec = 100, .OutroSec = 100, .RecordedSound = true});
    const QStringList before = FolderEntries(project.Recording.Folder());
    Open(project.XMLProjectFile);
    StartExport(Output + "long.mp4");
    EXPECT_FALSE(Control("TabControlMain").isEnabled());
    EXPECT_FALSE(Control<QAction>("MenuItemCloseProject").isEnabled());

    Dialogs.ExpectMessage(messages::kStopConversionQuestion, QMessageBox::No);
    Click("ButtonClose");
    EXPECT_TRUE(Control("PageProgress").isVisible());
    Screenshot(*Form, "main-progress");

    Dialogs.ExpectMessage(messages::kStopConversionQuestion, QMessageBox::Yes);
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(FolderEntries(Output), QStringList());
    EXPECT_EQ(FolderEntries(project.Recording.Folder()), before);
}

TEST_F(WholeRoad, EveryOtherWindowIsWithinReach) {
    const TSoundCard card;
    Restart();
    Open(MakeProject().XMLProjectFile);
    const auto expectWindow = [this](const QString& name) {
        Dialogs.ExpectDialog([name](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), name);
            dialog.reject();
        });
    };
    ClickTab(TStep::Slides);
    expectWindow("FormSlideWizard");
    QTest::mouseDClick(&Control("SecondSlideShow"), Qt::LeftButton);

    ClickTab(TStep::Music);
    expectWindow("FormMicroRecord");
    Click("ButtonAddMicro");
    ClickTab(TStep::CreateVideo);
    expectWindow("FormDVDWizard");
    Click("PanelCreateDvd");

    const std::pair<const char*, const char*> items[] = {
        {"MenuItemMusicAddCollection", "FormCollectionAudio"},
        {"MenuItemCreateDvd", "FormDVDWizard"},
        {"MenuItemServiceSettings", "FormSet"},
        {"MenuItemHelpAbout", "AboutForm"},
    };
    for (const auto& [item, window] : items) {
        expectWindow(window);
        Choose(item);
    }
    Choose("MenuItemCreateSite");
    EXPECT_TRUE(Control("PagePostWeb").isVisible());
    EXPECT_FALSE(Form->Workspace().Modified());
    Form.reset();
}

TEST_F(WholeRoad, AVoiceOverIsRecordedIntoTheProject) {
    const TSoundCard card({{kVoiceToneHz, 5}});
    Restart();
    const QString file = MakeProject({.SegmentSeconds = {3}, .CutBegin = 1}).XMLProjectFile;
    Open(file);
    ClickTab(TStep::Music);
    Dialogs.ExpectDialog([](QDialog& recorder) {
        test::Click(recorder, "BitBtnStart");
        const QWidget& add = Child(recorder, "BitBtnSave");
        EXPECT_TRUE(WaitUntil([&] { return add.isVisible() && add.isEnabled(); }));
        test::Click(recorder, "BitBtnSave");
    });
    Click("ButtonAddMicro2");
    EXPECT_TRUE(Control("ListBoxMicro").isVisible());
    EXPECT_TRUE(Form->Workspace().Modified());

    Click("ButtonSaveProject");
    const TProjectState saved = OpenProject(file);
    EXPECT_EQ(saved.SleepTimeMicro, 1);
    EXPECT_GE(THeard::OfFile(saved.MicroFileName).SpanOf(kVoiceToneHz).Begin, 0);
    Form.reset();
}

}  // namespace
}  // namespace vidomir::test
