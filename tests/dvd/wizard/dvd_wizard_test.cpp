#include "dvd/ui/dvd_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <condition_variable>
#include <mutex>

#include "common/messages.h"
#include "common/paths.h"
#include "graphics/ui/project_view.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/system/folders.h"
#include "tests/fixtures/dvd_player.h"
#include "tests/fixtures/dvd_stand_ins.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using TPhase = TDVDBuilder::TPhase;
using testing::ElementsAre;
using testing::IsEmpty;

class DvdWizard : public testing::Test {
protected:
    DvdWizard() {
        const TSettingsKey key = OpenSettingsKey();
        for (const char* name : {"DD_BURN", "DD_FOLDERS", "DD_ISO", "DD_TYPE", "DD_RATIO", "DD_QUALITY"})
            key.DeleteValue(name);
        key.Write("DD_FOLDERS_STR", Folder);
        key.Write("DD_ISO_STR", Iso);
    }

    void Open() { Open({PseudoDrive(Disc)}); }
    void Open(const std::vector<TDiscDrive>& drives) {
        OpenFinding([drives] { return drives; });
        const auto& list = Child<QComboBox>(*Wizard, "ComboBoxDisc");
        ASSERT_TRUE(WaitUntil([&] { return list.count() == std::ssize(drives); }));
    }
    void OpenFinding(TDriveLister listDrives) {
        Wizard.emplace(Project, NumberedFrame(5, {160, 96}), nullptr, std::move(listDrives));
        Show(*Wizard);
    }

    QString Page() const { return Child<QStackedWidget>(*Wizard, "PageControl").currentWidget()->objectName(); }
    bool Enabled(const QString& name) const { return Child(*Wizard, name).isEnabled(); }
    void Choose(const QString& box, int index) const { Child<QComboBox>(*Wizard, box).setCurrentIndex(index); }
    // On the path page the drive is asked first.
    void Next() const {
        Click(*Wizard, "ButtonNext");
        ASSERT_TRUE(WaitUntil([this] { return Page() != "TabSheetPath" || Enabled("ButtonNext"); }));
    }
    bool Finished() const {
        return WaitUntil([this] { return Page() == "TabSheetFinish" && Dialogs.Finished(); }, std::chrono::minutes(4));
    }

    void SkipMenu() const {
        Child<QListWidget>(*Wizard, "ViewerMenu").setCurrentRow(0);
        Next();
    }

    void SetOutputs(bool burn, bool folders, bool iso) const {
        for (const auto& [name, on] :
             {std::pair{"CheckBoxBurn", burn}, {"CheckBoxFolders", folders}, {"CheckBoxSaveISO", iso}}) {
            if (auto& box = Child<QCheckBox>(*Wizard, name); box.isChecked() != on)
                box.click();
        }
    }

    void ExpectNoWorkLeft() {
        Wizard.reset();
        EXPECT_THAT(FolderEntries(TempFolder() + "Ostrel Software/Vidomir"), IsEmpty());
        EXPECT_THAT(FolderEntries(Folder), IsEmpty());
        EXPECT_THAT(FolderEntries(FolderOf(Iso)), IsEmpty());
    }

    TProjectState Project = MakeProject({.SegmentSeconds = {1, 1}, .RecordedSound = true});
    QString Folder = NewFolder();
    QString Iso = NewFolder() + "film.iso";
    QString Disc = NewFolder() + "disc";
    TDialogScript Dialogs;
    std::optional<TFormDVDWizard> Wizard;
};

TEST_F(DvdWizard, TemplateBecomesAFolderAndAnImageThatAPlayerAccepts) {
    Open();
    Screenshot(*Wizard, "dvd_templates");
    EXPECT_FALSE(Enabled("ButtonBack") || Enabled("ButtonDeleteTemplate"));
    Next();
    ASSERT_EQ(Page(), "TabSheetEditor");
    Choose("ComboBoxDuration", 0);
    // The page's tab is there to be seen, even for a menu of one page.
    const auto& tabs = Child<QTabBar>(*Wizard, "TabControlPages");
    EXPECT_EQ(tabs.tabText(0), "Страница меню 1");
    EXPECT_EQ(tabs.height(), tabs.sizeHint().height());
    Screenshot(*Wizard, "dvd_editor");
    Next();
    Click(*Wizard, "ButtonBack");
    ASSERT_EQ(Page(), "TabSheetEditor");
    Next();

    SetOutputs(false, true, true);
    const QString folder = NewFolder();
    Dialogs.ExpectFileDialog(folder);
    Click(*Wizard, "ButtonSelectFolder");
    Dialogs.ExpectFileDialog(FolderOf(Iso) + "Урок 1");
    Click(*Wizard, "ButtonISO");
    Choose("ComboBoxDVDType", 1);
    Choose("ComboBoxAspectRatio", 1);
    Choose("ComboBoxDVDQuality", 4);
    Screenshot(*Wizard, "dvd_path");
    QObject::connect(&Wizard->Builder(), &TDVDBuilder::OnPreview, [this] { Screenshot(*Wizard, "dvd_burn"); });
    Next();
    ASSERT_TRUE(Finished());
    Screenshot(*Wizard, "dvd_finish");

    EXPECT_FALSE(Child(*Wizard, "ButtonOpenDisc").isVisible());
    EXPECT_TRUE(Enabled("ButtonOpenFolders"));
    EXPECT_THAT(FolderEntries(folder), ElementsAre("DVD"));
    const QString image = FolderOf(Iso) + "Урок 1.iso";
    for (const QString& disc : {folder + "DVD", image}) {
        TDvdPlayer player(disc);
        const TPlayed menu = player.Play();
        ASSERT_TRUE(menu.InMenu);
        EXPECT_FALSE(player.Highlight(menu, 1).isEmpty());
        player.Press(1);
        const TPlayed title = player.Play();
        EXPECT_THAT(title.Titles, ElementsAre(1));
        EXPECT_TRUE(title.InMenu && !title.Wide);
        EXPECT_EQ(title.Size, QSize(720, 480));
        EXPECT_EQ(Probe(title.TitleVideo).Audio["codec_name"].toString(), "mp2");
    }

    QFile::remove(image);
    Dialogs.ExpectMessage(messages::kChosenFileNotFound);
    Click(*Wizard, "ButtonOpenISO");
    EXPECT_EQ(Child<QPushButton>(*Wizard, "ButtonCancel").text(), messages::kClose);
    Click(*Wizard, "ButtonCancel");
    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(DvdWizard, ADoubleClickOnNextGoesOnePageAndReturnPressesIt) {
    Open();
    DoubleClick(Child(*Wizard, "ButtonNext"), std::chrono::milliseconds(80));
    EXPECT_EQ(Page(), "TabSheetEditor");
    EXPECT_TRUE(Enabled("ButtonNext"));
    DoubleClick(Child(*Wizard, "ButtonNext"), std::chrono::milliseconds(80));
    EXPECT_EQ(Page(), "TabSheetPath");
    Click(*Wizard, "ButtonBack");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Page(), "TabSheetPath");
}

// Finds its drives when the test says so.
class TSlowLister {
public:
    explicit TSlowLister(std::vector<TDiscDrive> drives) : FDrives(std::move(drives)) {}

    TDriveLister Lister() {
        return [this] {
            std::unique_lock lock(FMutex);
            FReleased.wait(lock, [this] { return FRelease; });
            return FDrives;
        };
    }
    void Release() {
        {
            const std::lock_guard lock(FMutex);
            FRelease = true;
        }
        FReleased.notify_all();
    }

private:
    const std::vector<TDiscDrive> FDrives;
    std::mutex FMutex;
    std::condition_variable FReleased;
    bool FRelease = false;
};

TEST_F(DvdWizard, OpensBeforeItsDrivesAreFoundAndWaitsForThemToBurn) {
    TSlowLister drives({PseudoDrive(Disc + "0"), PseudoDrive(Disc)});
    OpenSettingsKey().Write("DD_BURN_STR", PseudoDrive(Disc).Name);
    OpenFinding(drives.Lister());
    const auto& list = Child<QComboBox>(*Wizard, "ComboBoxDisc");
    SkipMenu();
    SetOutputs(true, false, false);
    EXPECT_EQ(list.count(), 0);
    Click(*Wizard, "ButtonNext");
    EXPECT_FALSE(Enabled("ButtonNext") || Enabled("ButtonBack"));
    Screenshot(*Wizard, "dvd_path_finding_drives");

    QObject::connect(&Wizard->Builder(), &TDVDBuilder::OnProgress, [this] {
        if (Wizard->Builder().Phase() == TPhase::Burning)
            Child<QPushButton>(*Wizard, "ButtonCancel").click();
    });
    Dialogs.ExpectMessage(messages::kDvdStopped);
    drives.Release();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(std::pair(list.count(), list.currentIndex()), std::pair(2, 1));
}

TEST_F(DvdWizard, ClosesWhileItLooksForDrivesAndKeepsTheDriveOfTheLastTime) {
    OpenSettingsKey().Write("DD_BURN_STR", PseudoDrive(Disc).Name);
    TSlowLister drives({PseudoDrive(Disc)});
    OpenFinding(drives.Lister());
    SkipMenu();
    Click(*Wizard, "ButtonNext");
    Click(*Wizard, "ButtonCancel");
    EXPECT_FALSE(Wizard->isVisible());
    drives.Release();
    Wizard.reset();
    EXPECT_EQ(OpenSettingsKey().ReadString("DD_BURN_STR"), PseudoDrive(Disc).Name);

    // Or the answer comes while the closed window is still there.
    TSlowLister late({PseudoDrive(Disc)});
    OpenFinding(late.Lister());
    SkipMenu();
    Click(*Wizard, "ButtonNext");
    Click(*Wizard, "ButtonCancel");
    late.Release();
    ASSERT_TRUE(WaitUntil([this] { return Enabled("ButtonNext"); }));
    EXPECT_EQ(std::pair(Page(), Wizard->Builder().Phase()), std::pair(QString("TabSheetPath"), TPhase::Idle));
}

TEST_F(DvdWizard, BurnsWithoutAMenuOnceABlankDiscIsThere) {
    PutFile(Disc, QByteArray(16 * 2048, 0) + "\1CD001" + QByteArray(4096, 0));
    Open();
    SkipMenu();
    Click(*Wizard, "ButtonBack");
    ASSERT_EQ(Page(), "TabSheetMenu");
    SkipMenu();
    EXPECT_FALSE(Enabled("ComboBoxSpeed"));
    Dialogs.ExpectMessage(messages::kDiscIsUsed);
    Next();
    ASSERT_EQ(Page(), "TabSheetPath");

    QFile::remove(Disc);
    ASSERT_TRUE(WaitUntil([this] { return Enabled("ComboBoxSpeed"); }));
    Next();
    ASSERT_TRUE(Finished());
    const TPlayed played = TDvdPlayer(Disc).Play();
    EXPECT_THAT(played.Titles, ElementsAre(1));
    EXPECT_FALSE(played.InMenu);
    ExpectNoWorkLeft();
}

TEST_F(DvdWizard, DiscUsedMeanwhileIsAskedForByTheButtonThatItsPromptNames) {
    Open();
    SkipMenu();
    SetOutputs(true, false, false);
    ASSERT_TRUE(WaitUntil([this] { return Enabled("ComboBoxSpeed"); }));
    Dialogs.ExpectDialog([](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.text(), messages::kInsertDisc);
        EXPECT_EQ(box.button(QMessageBox::Retry)->text(), "Продолжить");
        box.button(QMessageBox::Cancel)->click();
    });
    Dialogs.ExpectMessage(messages::kDvdStopped);
    Next();
    PutFile(Disc, QByteArray(16 * 2048, 0) + "\1CD001" + QByteArray(4096, 0));
    ASSERT_TRUE(Finished());
    ExpectNoWorkLeft();
}

TEST_F(DvdWizard, ObstaclesKeepItOnThePathPage) {
    Open({});
    Child<QListWidget>(*Wizard, "ViewerMenu").setCurrentRow(0);
    Click(*Wizard, "ButtonNext");
    const auto& burn = Child<QCheckBox>(*Wizard, "CheckBoxBurn");
    EXPECT_TRUE(WaitUntil([&] { return !burn.isChecked(); })) << "ticked without a drive";
    SetOutputs(true, false, false);
    Dialogs.ExpectMessage(messages::kNoDrive);
    Next();
    SetOutputs(false, false, false);
    EXPECT_FALSE(Enabled("ButtonNext") || Enabled("ComboBoxDVDQuality"));

    SetOutputs(false, false, true);
    PutFile(Iso, "older");
    Dialogs.ExpectMessage(messages::kReplaceIsoQuestion, QMessageBox::No);
    Next();
    EXPECT_EQ(Page(), "TabSheetPath");

    // A menu that has lost its buttons leads to no title.
    QFile::remove(Iso);
    Click(*Wizard, "ButtonBack");
    Next();
    for (TLvxPage* page : Child<TLvxProjectView>(*Wizard, "ProjectViewMenu").View().Pages().ItemsOf<TLvxPage>()) {
        for (TLvxGraphic* layer : page->Layers().ItemsOf<TLvxGraphic>())
            layer->SetDelete(true);
    }
    Next();
    Dialogs.ExpectMessage(messages::kNoDvdFiles);
    Next();
    EXPECT_EQ(Page(), "TabSheetPath");
}

TEST_F(DvdWizard, AnImageIsNeverWrittenOverOneOfTheProjectsOwnFiles) {
    const QByteArray sound = FileContent(Project.AudioFileName);
    OpenSettingsKey().Write("DD_ISO_STR", Project.AudioFileName);
    Open({});
    Child<QListWidget>(*Wizard, "ViewerMenu").setCurrentRow(0);
    Click(*Wizard, "ButtonNext");
    ASSERT_TRUE(WaitUntil([this] { return Page() == "TabSheetPath"; }));
    SetOutputs(false, false, true);
    Dialogs.ExpectMessage(OutputOverInput(Project, Project.AudioFileName));
    Next();
    EXPECT_EQ(Page(), "TabSheetPath");
    EXPECT_EQ(FileContent(Project.AudioFileName), sound);
}

TEST_F(DvdWizard, ErrorIsShownOnTheFinishPage) {
    const TToolStandIn tool("genisoimage", "echo 'No space left on device'; exit 28");
    Open();
    SkipMenu();
    SetOutputs(false, true, true);
    Dialogs.ExpectMessage(messages::kCannotCreateDvd +
                          ": Программа \"genisoimage\" завершилась с ошибкой (код 28).\nNo space left on device");
    Next();
    ASSERT_TRUE(Finished());
    EXPECT_FALSE(Enabled("ButtonOpenFolders") || Enabled("ButtonOpenISO"));
    ExpectNoWorkLeft();
}

TEST_F(DvdWizard, CancelInEachPhaseReachesTheFinishPage) {
    for (const TPhase phase :
         {TPhase::Menus, TPhase::Title, TPhase::Authoring, TPhase::WaitingForDisc, TPhase::Burning, TPhase::Image}) {
        SCOPED_TRACE(static_cast<int>(phase));
        // The image must not be ready before the click arrives.
        std::optional<TToolStandIn> slowImage;
        if (phase == TPhase::Image)
            slowImage.emplace("genisoimage", TToolStandIn::kHang);
        QFile::remove(Disc);
        Open();
        if (phase == TPhase::Menus) {
            Next();
            Next();
        } else {
            SkipMenu();
        }
        SetOutputs(phase != TPhase::Image, true, true);
        QObject::connect(&Wizard->Builder(), &TDVDBuilder::OnProgress, [&] {
            if (Wizard->Builder().Phase() == phase)
                Child<QPushButton>(*Wizard, "ButtonCancel").click();
        });
        Dialogs.ExpectMessage(messages::kDvdStopped);
        Next();
        ASSERT_TRUE(Finished());
        EXPECT_TRUE(Wizard->isVisible() && Enabled("ButtonCancel"));
        EXPECT_FALSE(Enabled("ButtonOpenISO"));
        ExpectNoWorkLeft();
    }
}

TEST_F(DvdWizard, ClosingAsksBeforeItStopsTheBuild) {
    const TToolStandIn tool("dvdauthor", TToolStandIn::kHang);
    Open();
    SkipMenu();
    SetOutputs(false, true, false);
    Next();
    ASSERT_TRUE(WaitUntil([&] { return tool.Started(); }));
    Screenshot(*Wizard, "dvd_authoring");

    Dialogs.ExpectMessage(messages::kStopDvdQuestion, QMessageBox::No);
    Wizard->close();
    EXPECT_TRUE(Wizard->isVisible() && tool.Running() && !Wizard->Builder().Stopped());
    Dialogs.ExpectMessage(messages::kStopDvdQuestion, QMessageBox::Yes);
    Wizard->close();
    ASSERT_TRUE(WaitUntil([this] { return !Wizard->isVisible(); }));
    EXPECT_FALSE(tool.Running());
    ExpectNoWorkLeft();
}

TEST_F(DvdWizard, SettingsComeBackAndBadOnesAreTamed) {
    const std::vector<TDiscDrive> drives{PseudoDrive(Disc), PseudoDrive(Disc + "2")};
    const auto choices = [this] {
        std::vector<int> indexes;
        for (const char* name : {"ComboBoxDisc", "ComboBoxDVDType", "ComboBoxAspectRatio", "ComboBoxDVDQuality"})
            indexes.push_back(Child<QComboBox>(*Wizard, name).currentIndex());
        return indexes;
    };
    Open(drives);
    EXPECT_THAT(choices(), ElementsAre(0, 0, 0, 1));
    SkipMenu();
    SetOutputs(true, false, true);
    for (const char* name : {"ComboBoxDisc", "ComboBoxDVDType", "ComboBoxAspectRatio"})
        Choose(name, 1);
    Choose("ComboBoxDVDQuality", 3);

    Open(drives);
    EXPECT_THAT(choices(), ElementsAre(1, 1, 1, 3));
    EXPECT_TRUE(Child<QCheckBox>(*Wizard, "CheckBoxSaveISO").isChecked());
    Wizard.reset();
    OpenSettingsKey().Write("DD_TYPE", -1);
    OpenSettingsKey().Write("DD_QUALITY", 99);
    Open({drives[0]});
    EXPECT_THAT(choices(), ElementsAre(0, 0, 1, 4));
}

}  // namespace
}  // namespace vidomir::test
