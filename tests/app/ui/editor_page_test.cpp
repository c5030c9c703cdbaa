#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>

#include "common/messages.h"
#include "common/ui/frame_view.h"
#include "common/ui/image_button.h"
#include "common/ui/pos_bar.h"
#include "tests/app/ui/main_form_fixture.h"

namespace vidomir::test {
namespace {

class EditorPage : public TMainFormTest {
protected:
    bool WaitForFrame(int number) {
        return WaitUntil([&] { return FrameNumberOf(Control<TFrameView>("PanelMix").Frame()) == number; });
    }
};

TEST_F(EditorPage, TrimPlaySaveAndReopen) {
    const QString file = MakeProject({.SegmentSeconds = {5, 5}, .RecordedSound = true}).XMLProjectFile;
    Open(file);
    ASSERT_TRUE(WaitForFrame(0));

    auto& bar = Control<TPosbar>("ProgressBar");
    const QPoint marker = bar.CutRightRect().center();
    Drag(bar, marker, marker + bar.PointOf(8) - bar.PointOf(10));
    EXPECT_TRUE(WaitForFrame(80));
    EXPECT_EQ(Text("EditEndTime"), "00:00:08");
    Type(Control("EditBeginTime"), "000006");
    EXPECT_EQ(bar.CutBegin(), 6);
    EXPECT_EQ(Text("LabelCutDurration"), "Исходное время: 00:10");
    EXPECT_EQ(Text("LabelCutPos"), "После обрезки:  00:02");

    Click("ButtonNext");
    EXPECT_EQ(std::pair(bar.Min(), bar.Max()), std::pair(6LL, 8LL));
    EXPECT_EQ(Text("TimeLabel2"), "00:00:02");
    ASSERT_TRUE(WaitForFrame(60));
    Click("PlayButton");
    EXPECT_TRUE(Control<TImageButton>("PlayButton").Down());
    EXPECT_TRUE(WaitUntil([this] { return Text("TimeLabel1") != "00:00:00"; }));
    EXPECT_TRUE(WaitUntil([this] { return !Control<TImageButton>("PlayButton").Down(); }));
    EXPECT_EQ(bar.Position(), 6);

    Click("ButtonSaveProject");
    Choose("MenuItemCloseProject");
    EXPECT_FALSE(Control("BottomPanel").isVisible());
    Open(MakeProject({.SegmentSeconds = {2}}).XMLProjectFile);
    EXPECT_EQ(std::tuple(bar.Max(), bar.CutBegin(), bar.CutEnd()), std::tuple(2, 0, 2));
    Open(file);
    EXPECT_EQ(std::tuple(bar.Max(), bar.CutBegin(), bar.CutEnd()), std::tuple(10, 6, 8));
}

TEST_F(EditorPage, TypedTimesMoveTheMarkersWhenWholeAndAreTidiedWhenEntered) {
    Open(MakeProject({.Video = {.Rate = 1, .Hold = 600}, .SegmentSeconds = {7200}}).XMLProjectFile);
    auto& bar = Control<TPosbar>("ProgressBar");
    auto& begin = Control<QLineEdit>("EditBeginTime");
    auto& end = Control<QLineEdit>("EditEndTime");
    const auto shown = [](const QLineEdit& edit, qint64 marker) {
        return std::tuple(edit.displayText(), edit.cursorPosition(), marker);
    };
    ASSERT_EQ(std::pair(end.displayText(), bar.CutEnd()), std::pair(QString("02:00:00"), 7200LL));

    end.setFocus();
    QTest::keyClick(&end, Qt::Key_Home);
    QTest::keyClicks(&end, "01");
    EXPECT_EQ(shown(end, bar.CutEnd()), std::tuple("01:00:00", 3, 3600));
    QTest::keyClicks(&end, "7580");
    EXPECT_EQ(shown(end, bar.CutEnd()), std::tuple("01:75:80", 8, 7199));
    QTest::keyClick(&end, Qt::Key_Return);
    EXPECT_EQ(shown(end, bar.CutEnd()), std::tuple("01:59:59", 8, 7199));

    QTest::keyClick(&end, Qt::Key_Backspace);
    EXPECT_EQ(shown(end, bar.CutEnd()), std::tuple("01:59:5 ", 7, 7199));
    QTest::keyClick(&end, Qt::Key_0);
    EXPECT_EQ(shown(end, bar.CutEnd()), std::tuple("01:59:50", 8, 7190));

    begin.setFocus();
    QTest::keyClick(&begin, Qt::Key_Home);
    QTest::keyClicks(&begin, "00758");
    EXPECT_EQ(shown(begin, bar.CutBegin()), std::tuple("00:75:80", 7, 3599));
    Screenshot(*Form, "main-typed-time");
    end.setFocus();
    EXPECT_EQ(shown(begin, bar.CutBegin()), std::tuple("00:59:59", 7, 3599));
    EXPECT_EQ(Text("LabelCutPos"), "После обрезки:  59:51");
}

// A time that has lost a digit is no time: the field left with it shows its marker's time again.
TEST_F(EditorPage, AnUnfinishedTimeLeftBehindMovesNoMarker) {
    struct TCase {
        double RecordingSec;
        qint64 CutBegin, CutEnd;
        const char* Field;
        Qt::KeyboardModifiers Away;
        const char* Shown;
    };
    const TCase cases[] = {
        {20, 5, 19, "EditEndTime", Qt::ShiftModifier, "00:00:19"},
        {7200, 0, 5459, "EditEndTime", Qt::NoModifier, "01:30:59"},
        {20, 5, 19, "EditBeginTime", Qt::NoModifier, "00:00:05"},
        {7200, 5459, 7200, "EditBeginTime", Qt::ShiftModifier, "01:30:59"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Field) + " " + test.Shown);
        Open(MakeProject({.Video = {.Rate = 1, .Hold = 600},
                          .SegmentSeconds = {test.RecordingSec},
                          .CutBegin = test.CutBegin,
                          .CutEnd = test.CutEnd})
                 .XMLProjectFile);
        auto& edit = Control<QLineEdit>(test.Field);
        edit.setFocus();
        edit.setCursorPosition(8);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Tab, test.Away);
        ASSERT_FALSE(edit.hasFocus());
        EXPECT_EQ(std::tuple(edit.displayText(), Project().CutBegin, Project().CutEnd),
                  std::tuple(QString(test.Shown), test.CutBegin, test.CutEnd));
        EXPECT_FALSE(Form->Workspace().Modified());
    }
    // Enter is the same.
    auto& end = Control<QLineEdit>("EditEndTime");
    end.setFocus();
    QTest::keyClick(&end, Qt::Key_Backspace);
    QTest::keyClick(&end, Qt::Key_Return);
    EXPECT_EQ(std::pair(end.displayText(), Project().CutEnd), std::pair(QString("02:00:00"), 7200LL));
}

TEST_F(EditorPage, SlideDurationsAndTheSlideMenu) {
    Open(MakeProject({.IntroSec = 3, .RecordedSound = true}).XMLProjectFile);
    ClickTab(TStep::Slides);
    EXPECT_FALSE(Control("EditTimeEnd").isEnabled());
    EXPECT_FALSE(Form->Workspace().Modified());

    const std::pair<const char*, int> typed[] = {{"1x2\n", 12}, {"150\n", 100}, {"0\n", 1}, {"", 5}};
    for (const auto& [keys, seconds] : typed) {
        Type(Control("EditTimeStart"), keys);
        QTest::keyClick(&Control("EditTimeStart"), Qt::Key_Return);
        EXPECT_EQ(Control<TPosbar>("ProgressBar").Max(), 4 + seconds) << keys;
    }

    emit Control("FirstSlideShow").customContextMenuRequested({});
    const QList<QAction*> items = Control<QMenu>("PopupMenuSlide").actions();
    items.at(1)->menu()->actions().last()->trigger();
    EXPECT_EQ(Project().FirstBMP.DurationSec, 10);
    Dialogs.ExpectMessage("Вы действительно хотите удалить заставку из проекта?", QMessageBox::Yes);
    items.last()->trigger();
    EXPECT_EQ(Form->Workspace().VidomirPlayList().SlideStart(), 0);
    EXPECT_FALSE(Control("ButtonDeleteLeftSlide").isEnabled());
    EXPECT_TRUE(WaitForFrame(0));
}

TEST_F(EditorPage, MusicIsAddedTrimmedMovedAndCleared) {
    Open(MakeProject({.SegmentSeconds = {6}}).XMLProjectFile);
    ClickTab(TStep::Music);
    EXPECT_TRUE(Control("PanelInfo").isVisible());

    const QString folder = NewFolder();
    Click("ButtonAdd2");
    Dialogs.ExpectFileDialog(PutFile(folder + "noise.mp3", "not a sound"));
    Dialogs.ExpectMessage("Ошибка при открытии файла.");
    Choose("MenuItemMusicAddFile");
    EXPECT_TRUE(Control("PopupMusicAdd").isVisible());
    Control("PopupMusicAdd").close();

    AddMusicFile(WriteTone(folder + "first.wav", 440, 3));
    AddMusicFile(WriteTone(folder + "second.wav", 880, 4));
    const auto& coverage = Control<TPosbar>("Posbar1");
    EXPECT_EQ(coverage.Position(), 6);
    EXPECT_FALSE(Control("ButtonGoBottom").isEnabled());

    auto& list = Control<QListWidget>("ListBoxAudio");
    const QRect line = list.visualItemRect(list.currentItem());
    QWidget& trim = Control("FormCutMusic");
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(line.right() - 100, line.center().y()));
    EXPECT_FALSE(trim.isVisible());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(line.right() - 20, line.center().y()));
    Child<TPosbar>(trim, "ProgressBar").SetPosition(2000);
    test::Click(trim, "ButtonCutLeft");
    test::Click(trim, "ButtonSave");
    EXPECT_EQ(coverage.Position(), 5);

    Click("ButtonGoTop");
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.item(0)->text(), "second.wav");
    EXPECT_EQ(Project().AudioList.at(0).CutBegin, 2000);
    Click("ButtonDel");
    EXPECT_EQ(coverage.Position(), 3);

    Dialogs.ExpectMessage("Очистить весь список музыки?", QMessageBox::Yes);
    test::Click(Control("PanelMusic"), "ButtonClear");
    EXPECT_TRUE(Control("PanelInfo").isVisible());
    EXPECT_EQ(Form->Workspace().VidomirPlayList().PlayListMusic().Count(), 0);
}

TEST_F(EditorPage, VolumesAndTheVoiceOverShowTheOpenProject) {
    Open(MakeProject({.VoiceSeconds = 1}).XMLProjectFile);
    ClickTab(TStep::Music);
    const TVidomirPlayList& sound = Form->Workspace().VidomirPlayList();
    auto& bar = Control<QSlider>("TrackBarVolumeMicro");
    auto& mute = Control<TImageButton>("ButtonMuteMicro");

    Click("ButtonMuteMicro");
    EXPECT_TRUE(mute.Down() && sound.MuteMicro());
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(std::tuple(sound.VolumeMicro(), sound.MuteMicro(), mute.Down()), std::tuple(90, false, false));

    EXPECT_EQ(Control<QListWidget>("ListBoxMicro").count(), 1);
    Click("ButtonDelMicro");
    EXPECT_EQ(sound.PlayListMicro().Count(), 0);
    EXPECT_TRUE(Control("ButtonAddMicro2").isVisible());
    Screenshot(*Form, "main-voice-deleted");

    Dialogs.ExpectMessage("Проект был изменен. Сохранить изменения?", QMessageBox::No);
    Open(MakeProject().XMLProjectFile);
    EXPECT_EQ(std::pair(bar.value(), sound.VolumeMicro()), std::pair(0, 100));
}

TEST_F(EditorPage, AVolumeAMuteOrADeletedVoiceOverIsAskedAboutOnClosing) {
    const QString file = MakeProject({.VoiceSeconds = 1}).XMLProjectFile;
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"TrackBarVolumeMusic", [this] { QTest::keyClick(&Control("TrackBarVolumeMusic"), Qt::Key_Down); }},
        {"ButtonMuteTrack", [this] { Click("ButtonMuteTrack"); }},
        {"ButtonDelMicro", [this] { Click("ButtonDelMicro"); }},
    };
    for (const auto& [name, edit] : edits) {
        Open(file);
        ClickTab(TStep::Music);
        edit();
        Dialogs.ExpectMessage("Проект был изменен. Сохранить изменения?", QMessageBox::Yes);
        Choose("MenuItemCloseProject");
        EXPECT_TRUE(Dialogs.Finished()) << name;
    }
    const TProjectState saved = OpenProject(file);
    EXPECT_EQ(std::tuple(saved.VolumeMusic.BarPosition, saved.VolumeTrack.Mute, saved.MicroFileName),
              std::tuple(1, true, QString()));
}

TEST_F(EditorPage, EveryStepFitsTheSmallestWindow) {
    const auto inspect = [this](const QString& name) {
        for (const QSize size : {QSize(1920, 1140), QSize(800, 710)}) {
            Form->resize(size);
            QCoreApplication::processEvents();
            Screenshot(*Form, QString("main-%1-%2").arg(name).arg(size.width()));
        }
        for (const QWidget* control : Form->findChildren<QAbstractButton*>()) {
            const QSize needed = control->minimumSizeHint();
            EXPECT_TRUE(!control->isVisible() || control->size().expandedTo(needed) == control->size())
                << control->objectName() << " on " << name;
        }
    };
    inspect("start");
    for (const bool edited : {false, true}) {
        TProjectOptions options{.Video = {.Size = {320, 180}}, .SegmentSeconds = {10}};
        if (edited)
            options = {.Video = options.Video,
                       .SegmentSeconds = {10},
                       .CutBegin = 2,
                       .CutEnd = 8,
                       .IntroSec = 3,
                       .VoiceSeconds = 2,
                       .MusicSeconds = {2, 3}};
        Open(MakeProject(options).XMLProjectFile);
        ASSERT_TRUE(WaitForFrame(0));
        Control<QListWidget>("ListBoxAudio").setCurrentRow(0);
        for (int step = 0; step <= 4; ++step) {
            ClickTab(static_cast<TStep>(step));
            inspect(QString::number(step) + (edited ? "-edited" : ""));
        }
    }
}

}  // namespace
}  // namespace vidomir::test
