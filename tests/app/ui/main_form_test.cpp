#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>

#include "app/startup/single_instance.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/shell.h"
#include "platform/system/instance_lock.h"
#include "tests/app/ui/main_form_fixture.h"

namespace vidomir::test {
namespace {

using MainForm = TMainFormTest;

constexpr auto kSaveQuestion = "Проект был изменен. Сохранить изменения?";

TEST_F(MainForm, WithoutAProjectOffersOnlyToRecordOrOpen) {
    EXPECT_FALSE(Control("TabControlMain").isVisible());
    EXPECT_FALSE(Control("BottomPanel").isVisible());
    EXPECT_FALSE(Control("MenuItemProjects").isEnabled());
    for (const char* item : {"MenuItemSaveProject", "MenuItemCloseProject", "MenuItemViewCut", "MenuItemEditMusic",
                             "MenuItemCreateVideo", "MenuItemCreateDvd"})
        EXPECT_FALSE(Control<QAction>(item).isEnabled()) << item;

    Dialogs.ExpectFileDialog(PutFile(NewFolder() + "bad.qdr", "not a project"));
    Dialogs.ExpectMessage(messages::kWrongFileFormat);
    Click("PanelOpenProject");
    ASSERT_TRUE(WaitUntil([this] { return Dialogs.Finished(); }));
    EXPECT_TRUE(Control("PageProjects").isVisible());
}

TEST_F(MainForm, TheWelcomePageOpensOnceAndTheHelpMenuLeadsToTheSite) {
    Restart();
    Click("ButtonWebHelp");
    Choose("MenuItemHelpSupport");
    EXPECT_THAT(OpenedUrls(3),
                testing::UnorderedElementsAre(QUrl(messages::kWelcomePage), QUrl(messages::kTutorialPage),
                                              QUrl(messages::kSupportPage)));
    Dialogs.ExpectMessage(messages::kFileWasMoved);
    Choose("MenuItemHelpFile");

    SetOpenerFails(true);
    Dialogs.ExpectMessage("Не удалось открыть страницу в браузере. Её адрес:\n" + messages::kTutorialPage);
    Click("ButtonWebHelp");
    EXPECT_TRUE(WaitUntil([this] { return Dialogs.Finished(); }));
}

TEST_F(MainForm, AWebPageThatCannotBeOpenedIsToldWithItsAddress) {
    // No browser: none is on the way, and no test stands in for one.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(scheme);
    qputenv("PATH", QFile::encodeName(NewFolder()));
    qunsetenv("BROWSER");
    Dialogs.ExpectDialog([](QDialog& message) {
        Screenshot(message, "web_page_not_opened");
        EXPECT_TRUE(qobject_cast<QMessageBox*>(&message)->text().endsWith('\n' + messages::kSupportPage));
        message.accept();
    });
    Choose("MenuItemHelpSupport");
    EXPECT_TRUE(WaitUntil([this] { return Dialogs.Finished(); }));
}

TEST_F(MainForm, RemembersItsPlaceTheClosedHintAndTheProject) {
    const QString file = MakeProject().XMLProjectFile;
    Restart(QString(file).replace(' ', "$space$"));
    WaitForProject(file);
    Form->setGeometry(60, 40, 1000, 800);
    Click("ButtonClosePanel1");
    EXPECT_FALSE(Control("PanelVideoCut").isVisible());

    Restart();
    EXPECT_EQ(Form->geometry(), QRect(60, 40, 1000, 800));
    Choose("ItemOpenLastProject0");
    WaitForProject(file);
    EXPECT_FALSE(Control("PanelVideoCut").isVisible());
    Click("ButtonNext");
    EXPECT_TRUE(Control("PanelVideoSlides").isVisible());
}

TEST_F(MainForm, ButtonsTabsAndKeysMoveBetweenTheSteps) {
    Open(MakeProject().XMLProjectFile);
    const auto expectStep = [this](int tab, const QString& shown) {
        EXPECT_EQ(Control<QTabBar>("TabControlMain").currentIndex(), tab);
        EXPECT_TRUE(Control<QMenu>("MenuView").actions().at(tab)->isChecked());
        for (const char* panel : {"PageProjects", "PanelCutTime", "PanelSlides", "PanelMusicMicro", "PageSave"})
            EXPECT_EQ(Control(panel).isVisible(), panel == shown) << panel << " on tab " << tab;
    };
    expectStep(1, "PanelCutTime");
    Click("ButtonNext");
    expectStep(2, "PanelSlides");
    ClickTab(TStep::CreateVideo);
    expectStep(4, "PageSave");
    EXPECT_FALSE(Control("ButtonNext").isEnabled());
    Click("ButtonBack");
    expectStep(3, "PanelMusicMicro");
    ClickTab(TStep::Projects);
    expectStep(0, "PageProjects");
    EXPECT_FALSE(Control("ButtonBack").isEnabled());

    Show(*Form);
    ASSERT_TRUE(WaitUntil([this] { return Form->isActiveWindow(); }));
    QTest::keyClick(Form.get(), Qt::Key_F6);
    expectStep(2, "PanelSlides");
    QTest::keyClick(Form.get(), Qt::Key_F9);
    EXPECT_TRUE(Control("PageSelectFormat").isVisible());
    Click("ButtonBack");
    expectStep(4, "PageSave");
}

TEST_F(MainForm, ADoubleClickOnNextGoesOneStep) {
    Open(MakeProject().XMLProjectFile);
    for (const TStep step : {TStep::Slides, TStep::Music, TStep::CreateVideo}) {
        DoubleClick(Control("ButtonNext"), std::chrono::milliseconds(80));
        EXPECT_EQ(Form->Workspace().Step(), step);
    }
}

TEST_F(MainForm, TabWalksFromTheStepsThroughThePlayerToTheBottomBar) {
    Open(MakeProject().XMLProjectFile);
    Show(*Form);
    ASSERT_TRUE(WaitUntil([this] { return Form->isActiveWindow(); }));
    Control("TabControlMain").setFocus();
    QStringList order;
    while (order.size() < 30) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->objectName();
        if (name == "TabControlMain")
            break;
        order << name;
    }
    EXPECT_EQ(order, QStringList({"ButtonClosePanel1", "ProgressBar", "ButtonCutLeft", "EditBeginTime", "EditEndTime",
                                  "ButtonCutRight", "BackButton", "PlayButton", "NextButton", "ButtonSaveProject",
                                  "ButtonClose", "ButtonBack", "ButtonNext"}));
}

TEST_F(MainForm, CancelKeepsTheProjectHoweverItIsLeft) {
    const QString file = MakeProject().XMLProjectFile;
    Open(file);
    Click("NextButton");
    Click("ButtonCutLeft");
    for (const char* item : {"MenuItemCloseProject", "MenuItemOpenProject", "ItemOpenLastProject0", "MenuItemExit"}) {
        Dialogs.ExpectMessage(kSaveQuestion, QMessageBox::Cancel);
        Choose(item);
        EXPECT_TRUE(Form->isVisible() && Form->Workspace().Modified() && !Form->Workspace().Session().Opening())
            << item;
    }

    Dialogs.ExpectMessage(kSaveQuestion, QMessageBox::Yes);
    Click("ButtonClose");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(OpenProject(file).CutBegin, 1);
}

TEST_F(MainForm, SaveAsAsksAboutTheNameThatItWillReallyWrite) {
    const QString file = MakeProject().XMLProjectFile;
    const QString folder = NewFolder();
    PutFile(folder + "taken.qdr", "another project");
    Open(file);

    Dialogs.ExpectFileDialog(folder + "taken");
    Dialogs.ExpectMessage("Проект с таким именем уже существует. Заменить?", QMessageBox::Cancel);
    Dialogs.ExpectFileDialog(folder + "report.txt");
    Choose("MenuItemSaveProjectAs");
    EXPECT_EQ(FileContent(folder + "taken.qdr"), "another project");
    EXPECT_EQ(OpenProject(folder + "report.txt.qdr").CutEnd, 4);
    EXPECT_EQ(Project().XMLProjectFile, file);
}

TEST_F(MainForm, ASecondStartComesForwardAndOpensItsProjectAsTheOpenCommandDoes) {
    const QString first = MakeProject().XMLProjectFile;
    const QString second = MakeProject().XMLProjectFile;
    Open(first);
    Click("NextButton");
    Click("ButtonCutLeft");
    // This window is the first start.
    const TInstanceLock instance(kInstanceName);
    const auto startAgain = [](const QString& argument) {
        QProcess editor;
        editor.setProcessChannelMode(QProcess::ForwardedChannels);
        editor.start(ProgramPath() + "../bin/vidomir-editor", {argument});
        EXPECT_TRUE(WaitUntil([&] { return editor.state() == QProcess::NotRunning; }));
        EXPECT_EQ(editor.exitCode(), 0);
    };

    Form->showMinimized();
    Dialogs.ExpectDialog([](QDialog& question) {
        Screenshot(question, "second_start_question");
        qobject_cast<QMessageBox*>(&question)->button(QMessageBox::Cancel)->click();
    });
    startAgain(QString(second).replace(' ', "$space$"));
    ASSERT_TRUE(WaitUntil([&] { return Dialogs.Finished(); }));
    EXPECT_FALSE(Form->isMinimized());
    EXPECT_EQ(Project().XMLProjectFile, first);

    Dialogs.ExpectMessage(kSaveQuestion, QMessageBox::No);
    startAgain(second);
    WaitForProject(second);
    Screenshot(*Form, "second_start_opened");

    // The project that is open already: the window comes forward, and nothing more happens, not even the question.
    Form->Workspace().Editor().SetCutBegin(1);
    ASSERT_TRUE(Form->Workspace().Modified());
    Form->showMinimized();
    startAgain(second);
    ASSERT_TRUE(WaitUntil([&] { return !Form->isMinimized(); }));
    EXPECT_EQ(Project().XMLProjectFile, second);
    EXPECT_TRUE(Form->Workspace().Modified());
    EXPECT_FALSE(Form->Workspace().Session().Opening());
}

TEST_F(MainForm, TheRecorderIsStartedHandsOverItsProjectAndEndsWithTheWindow) {
    const QString log = NewFolder() + "log";
    qputenv("STAND_IN_LOG", log.toUtf8());
    const QString file = MakeProject().XMLProjectFile;
    qputenv("STAND_IN_PROJECT", file.toUtf8());
    Click("PanelNewProject");
    EXPECT_TRUE(Form->isMinimized());
    WaitForProject(file);
    EXPECT_FALSE(Form->isMinimized());

    Dialogs.ExpectMessage("Программа записи уже запущена.");
    Choose("MenuItemRecord");
    const QSignalSpy finished(Form.get(), &TMainForm::Finished);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_FALSE(IsRunning("Vidomir.exe"));
    EXPECT_EQ(FileContent(log), "started\nClose\nended\n");
}

TEST_F(MainForm, ARecorderThatStaysAfterCloseIsEndedAFewSecondsLaterWithTheWindowGone) {
    const QString log = NewFolder() + "log";
    qputenv("STAND_IN_LOG", log.toUtf8());
    qputenv("STAND_IN_CLOSE", "ignore");
    qunsetenv("STAND_IN_PROJECT");
    Click("PanelNewProject");
    ASSERT_TRUE(WaitUntil([&] { return FileContent(log) == "started\n"; }));

    const QSignalSpy finished(Form.get(), &TMainForm::Finished);
    Form->close();
    ASSERT_TRUE(WaitUntil([&] { return FileContent(log) == "started\nClose\n"; }));
    EXPECT_TRUE(IsRunning("Vidomir.exe"));
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(WaitUntil([&] {
        EXPECT_FALSE(Form->isVisible());
        return !finished.isEmpty();
    }));
    EXPECT_FALSE(IsRunning("Vidomir.exe"));
    // Ended, not by itself.
    EXPECT_EQ(FileContent(log), "started\nClose\n");
    qunsetenv("STAND_IN_CLOSE");
}

}  // namespace
}  // namespace vidomir::test
