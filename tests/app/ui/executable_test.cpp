// The real program as a process of its own, driven by input that the display itself makes. What it has opened
// and saved is read from its list of recent projects and its project file; what it shows, from the screen.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QUdpSocket>
#include <filesystem>

#include "app/ui/main_form.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/ui/skin.h"
#include "dvd/ui/dvd_wizard.h"
#include "dvd/ui/slide_wizard.h"
#include "platform/system/window_link.h"
#include "project/document/project_io.h"
#include "project/document/recent_projects.h"
#include "tests/app/notices/web_server.h"
#include "tests/app/ui/running_editor.h"
#include "tests/fixtures/listening.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"
#include "tests/support/ui/display.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

// Where the DVD wizard's controls stand, measured on a wizard of this process that finds no drive, how its box
// "Записать на диск" looks unticked, and how a message box looks that says that there is no drive. The settings
// that this wizard leaves are taken back.
struct TDvdWizardLayout {
    QSize Wizard, Message;
    QRect NoMenu, ButtonNext, CheckBoxBurn, MessageText;
    QImage BurnUnticked, NoDrive;

    explicit TDvdWizardLayout(const TProjectState& project) {
        {
            TFormDVDWizard wizard(project, QImage(), nullptr, [] { return std::vector<TDiscDrive>(); });
            Show(wizard);
            Wizard = wizard.size();
            const auto bounds = [&](QWidget& control) {
                return QRect(control.mapTo(&wizard, QPoint()), control.size());
            };
            auto& thumbnails = Child<QListWidget>(wizard, "ViewerMenu");
            const QRect first = thumbnails.visualItemRect(thumbnails.item(0));
            NoMenu = first.translated(thumbnails.viewport()->mapTo(&wizard, QPoint()));
            ButtonNext = bounds(Child(wizard, "ButtonNext"));
            QTest::mouseClick(thumbnails.viewport(), Qt::LeftButton, {}, first.center());
            Click(wizard, "ButtonNext");
            auto& burn = Child<QCheckBox>(wizard, "CheckBoxBurn");
            EXPECT_TRUE(WaitUntil([&] { return burn.isVisible() && !burn.isChecked(); }));
            QStyleOptionButton option;
            option.initFrom(&burn);
            const QRect indicator = burn.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &burn);
            CheckBoxBurn = indicator.translated(burn.mapTo(&wizard, QPoint()));
            QCoreApplication::sendPostedEvents();
            BurnUnticked = wizard.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(CheckBoxBurn);
        }
        const TSettingsKey key = OpenSettingsKey();
        for (const char* name : {"DD_BURN", "DD_BURN_STR", "DD_FOLDERS", "DD_ISO"})
            key.DeleteValue(name);

        QMessageBox box(QMessageBox::Information, "Создание DVD", messages::kNoDrive, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        Show(box);
        Message = box.size();
        const auto& words = Child(box, "qt_msgbox_label");
        MessageText = QRect(words.mapTo(&box, QPoint()), words.size());
        NoDrive = box.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(MessageText);
    }
};

TEST(Executable, TakesTypedTimesADoubleClickAndAsksAboutAChangeWhenClosed) {
    const QString file =
        MakeProject({.Video = {.Rate = 1, .Hold = 600}, .SegmentSeconds = {7200}, .MusicSeconds = {3}}).XMLProjectFile;
    TRunningEditor running(file);
    auto& [layout, display, editor, window] = running;
    ASSERT_NE(window, 0U);
    const QPoint origin = layout.Window.topLeft();
    const auto save = [&] { return SaveWithTheKeyboard(display, file); };

    // Digits typed over the mask of the trim end: a minute and a second of more than 59 are made whole on Enter.
    display.Click(origin + layout.EditEndTime.center());
    display.Press({key::kHome, key::kZero, key::kOne, key::kSeven, key::kFive, key::kEight, key::kZero});
    EXPECT_EQ(save().CutEnd, 7199);
    display.Screenshot(window, "executable-typed-time");
    display.Press({key::kReturn});
    EXPECT_EQ(save().CutEnd, 7199);
    display.Screenshot(window, "executable-typed-time-entered");
    // A digit taken away leaves no time to go to, and the marker stays where it was.
    display.Press({key::kBackSpace});
    EXPECT_EQ(save().CutEnd, 7199);
    display.Press({key::kNine});

    // Two clicks 80 ms apart on Next go one step. The pointer then rests on another button: once the screen
    // shows that, it shows the step too.
    display.Click(origin + layout.ButtonNext.center());
    display.Click(origin + layout.ButtonNext.center(), std::chrono::milliseconds(80));
    ASSERT_TRUE(WaitForHover(display, window, origin, layout.ButtonSaveProject));
    EXPECT_EQ(UnderlinedTab(display.Grab(window), layout), static_cast<int>(TStep::Slides));
    display.Screenshot(window, "executable-double-click-next");

    // A mute by a real click is a change that the closing window asks about; the answer Yes saves it.
    display.Press({key::kF7});
    ASSERT_TRUE(WaitUntil([&] { return UnderlinedTab(display.Grab(window), layout) == int(TStep::Music); }));
    display.Click(origin + layout.ButtonMuteMusic.center());
    display.Close(window);
    xcb_window_t question = 0;
    ASSERT_TRUE(WaitUntil([&] {
        question = display.Find("Видомир", window);
        return question != 0 && display.Viewable(question);
    }));
    display.Focus(question);
    display.Screenshot(question, "executable-save-question");
    EXPECT_FALSE(OpenProject(file).VolumeMusic.Mute);
    display.Press({key::kReturn});
    EXPECT_TRUE(editor.ExitsCleanly());
    const TProjectState saved = OpenProject(file);
    EXPECT_TRUE(saved.VolumeMusic.Mute);
    EXPECT_EQ(saved.CutEnd, 7199);
}

// The share of the area that shows the dark stage of the export's progress page.
double StageShare(const QImage& window, const QRect& area) {
    const QRgb stage = skin::kStage.rgb();
    qint64 shown = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            shown += window.pixel(x, y) == stage;
    }
    return static_cast<double>(shown) / (area.width() * area.height());
}

// Qt's file dialog writes its remembered state when it is freed, and waits for the disk as it does. Here that wait
// lasts while the test holds the lock of that file, as a busy disk would make it last: the dialog's picture is to
// leave the export's progress page all the same.
TEST(Executable, TakesTheSaveDialogOffTheProgressPageWhileTheDiskKeepsItWaiting) {
    ASSERT_TRUE(QDir().mkpath(MyVideosPath()));
    const TRunningEditor editor(MakeProject().XMLProjectFile);
    const auto& [layout, display, program, window] = editor;
    ASSERT_NE(window, 0U);
    const QPoint origin = layout.Window.topLeft();

    display.Press({key::kF9});
    ASSERT_TRUE(WaitUntil([&] { return UnderlinedTab(display.Grab(window), layout) == int(TStep::CreateVideo); }));
    const QImage formats = display.Grab(window);
    display.Click(origin + layout.PanelFormatMp4.center());
    // Next becomes "Конвертировать" once the quality page is shown.
    const QRect next = layout.ButtonNext;
    QImage quality;
    ASSERT_TRUE(WaitUntil([&] {
        quality = display.Grab(window);
        return quality.copy(next) != formats.copy(next);
    }));
    display.Click(origin + next.center());
    xcb_window_t dialog = 0;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = display.Find("Сохранить как");
        return dialog != 0 && display.Viewable(dialog);
    }));
    display.Focus(dialog);
    ASSERT_TRUE(WaitUntil([&] { return display.Focused(dialog); }));
    const QRect area = display.Bounds(dialog).translated(-origin);
    ASSERT_TRUE(WaitUntil([&] { return display.Grab(dialog) != quality.copy(area); })) << "the dialog never showed";
    display.Screenshot(dialog, "executable-save-dialog");

    const QString settingsFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(QDir().mkpath(settingsFolder));
    QLockFile slowDisk(settingsFolder + "/QtProject.conf.lock");
    ASSERT_TRUE(slowDisk.tryLock());
    display.Press({key::kReturn});
    // It takes a few hundredths of a second. Qt takes a lock older than 30 s for a stale one, so the lock is kept
    // fresh: Qt then waits for as long as this test holds it, and the usual limit tells the two apart however busy
    // the machine is.
    const auto freshLock = [&] {
        QFile lock(settingsFolder + "/QtProject.conf.lock");
        return lock.open(QIODevice::ReadWrite) &&
               lock.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    };
    EXPECT_TRUE(WaitUntil([&] { return freshLock() && StageShare(display.Grab(window), area) > 0.5; }))
        << "the dialog's picture stayed over the progress page";
    display.Screenshot(window, "executable-save-dialog-gone");
    slowDisk.unlock();
}

TEST(Executable, ADoubleClickOnTheSlideEditorsNextOpensTheSlideAndAClickOfItsOwnTakesIt) {
    const QString file = MakeProject().XMLProjectFile;
    const TRunningEditor editor(file);
    const auto& [layout, display, program, window] = editor;
    ASSERT_NE(window, 0U);

    display.Press({key::kF6});
    ASSERT_TRUE(WaitUntil([&] { return UnderlinedTab(display.Grab(window), layout) == int(TStep::Slides); }));
    display.Click(layout.Window.topLeft() + layout.ButtonSlideLeft.center());
    xcb_window_t slideEditor = 0;
    ASSERT_TRUE(WaitUntil([&] {
        slideEditor = display.Find("Редактор заставки");
        return slideEditor != 0 && display.Viewable(slideEditor) &&
               display.Bounds(slideEditor).size() == layout.SlideEditor;
    }));
    display.Focus(slideEditor);
    const QPoint origin = display.Bounds(slideEditor).topLeft();
    const QPoint next = origin + layout.SlideEditorNext.center();
    display.Click(next);
    display.Click(next, std::chrono::milliseconds(80));
    // The first press opens the template in the editor; the second is no "Готово", and the editor stays.
    ASSERT_TRUE(WaitForHover(display, slideEditor, origin, layout.SlideEditorCancel));
    EXPECT_TRUE(display.Viewable(slideEditor));
    display.Screenshot(slideEditor, "executable-slide-editor-double-click");
    // A click of its own, well after the double click, is the "Готово" that takes the slide.
    display.Click(next, std::chrono::seconds(1));
    ASSERT_TRUE(WaitUntil([&] { return !display.Viewable(slideEditor); }));
    display.Focus(window);
    EXPECT_FALSE(SaveWithTheKeyboard(display, file).FirstBMP.FileName.isEmpty());
}

// With no drive at all the DVD wizard does not offer to burn, and a user who asks for it all the same is told that
// there is none.
TEST(Executable, TheDvdWizardWithoutADriveLeavesTheBurnUntickedAndSaysThatNoneWasFound) {
    const TProjectState project = MakeProject();
    const TDvdWizardLayout dvd(project);
    const TRunningEditor editor(project.XMLProjectFile);
    const auto& [layout, display, program, window] = editor;
    ASSERT_NE(window, 0U);

    display.Press({key::kF10});
    xcb_window_t wizard = 0;
    ASSERT_TRUE(WaitUntil([&] {
        wizard = display.Find("Создание DVD");
        return wizard != 0 && display.Viewable(wizard) && display.Bounds(wizard).size() == dvd.Wizard;
    }));
    display.Focus(wizard);
    const QPoint origin = display.Bounds(wizard).topLeft();
    display.Click(origin + dvd.NoMenu.center());
    display.Click(origin + dvd.ButtonNext.center(), std::chrono::seconds(1));
    // The pointer leaves, so that nothing is shown hovered.
    display.MoveTo(origin);
    EXPECT_TRUE(WaitUntil([&] { return display.Grab(wizard).copy(dvd.CheckBoxBurn) == dvd.BurnUnticked; }))
        << "\"Записать на диск\" stayed ticked without a drive";
    display.Screenshot(wizard, "executable-dvd-without-drive");

    display.Click(origin + dvd.CheckBoxBurn.center());
    ASSERT_TRUE(WaitUntil([&] { return display.Grab(wizard).copy(dvd.CheckBoxBurn) != dvd.BurnUnticked; }));
    display.Click(origin + dvd.ButtonNext.center());
    xcb_window_t message = 0;
    ASSERT_TRUE(WaitUntil([&] {
        message = display.Find("Создание DVD", wizard);
        return message != 0 && display.Viewable(message);
    }));
    display.Focus(message);
    ASSERT_TRUE(WaitUntil([&] { return display.Focused(message); }));
    display.Screenshot(message, "executable-dvd-no-drive-message");
    EXPECT_EQ(display.Bounds(message).size(), dvd.Message);
    EXPECT_TRUE(WaitUntil([&] { return display.Grab(message).copy(dvd.MessageText) == dvd.NoDrive; }))
        << "the message does not say that no drive was found";
    display.Press({key::kReturn});
    EXPECT_TRUE(WaitUntil([&] { return !display.Viewable(message); }));
}

TEST(Executable, OpensItsArgumentStaysSingleAndTakesTheRecordersProject) {
    const QString editorProgram = ProgramPath() + "../bin/vidomir-editor";
    const QString first = MakeProject().XMLProjectFile;
    const QString recorded = MakeProject().XMLProjectFile;
    const QString third = MakeProject().XMLProjectFile;
    // Or the welcome page would start a real browser.
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");

    TProgram editor(editorProgram, {first});
    ASSERT_TRUE(WaitUntilOpened(first));

    qputenv("STAND_IN_PROJECT", recorded.toUtf8());
    TProgram recorder(ProgramPath() + "Vidomir.exe", {QString::number(FindWindow("TMainForm", "Видомир"))});
    ASSERT_TRUE(WaitUntilOpened(recorded));

    // A second start, as when the file manager opens a project: the running editor opens it, and the recorder is
    // told to close.
    EXPECT_TRUE(TProgram(editorProgram, {third}).ExitsCleanly());
    EXPECT_TRUE(WaitUntilOpened(third));
    EXPECT_TRUE(recorder.ExitsCleanly());
    EXPECT_EQ(editor.state(), QProcess::Running);

    // A killed editor leaves its lock and its socket behind.
    editor.End();
    const TProgram restarted(editorProgram, {QString(first).replace(' ', "$space$")});
    EXPECT_TRUE(WaitUntilOpened(first));
}

TEST(Executable, ClosedItGivesTheRecorderAFewSecondsToEndByItselfWithTheWindowGone) {
    const QString editorProgram = ProgramPath() + "../bin/vidomir-editor";
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");
    const QString log = NewFolder() + "log";
    qputenv("STAND_IN_LOG", log.toUtf8());
    const TDisplay display;
    for (const bool obeys : {true, false}) {
        qputenv("STAND_IN_CLOSE", obeys ? "" : "ignore");
        TProgram editor(editorProgram, {});
        xcb_window_t window = 0;
        ASSERT_TRUE(WaitUntil([&] {
            window = display.Find("Видомир");
            return window != 0 && display.Viewable(window) && FindWindow("TMainForm", "Видомир") != 0;
        }));
        QFile::remove(log);
        TProgram recorder(ProgramPath() + "Vidomir.exe", {QString::number(FindWindow("TMainForm", "Видомир"))});
        ASSERT_TRUE(WaitUntil([&] { return FileContent(log) == "started\n"; }));

        display.Close(window);
        ASSERT_TRUE(WaitUntil([&] { return FileContent(log).startsWith("started\nClose\n"); }));
        ASSERT_TRUE(WaitUntil([&] { return !display.Viewable(window); }));
        if (!obeys) {
            EXPECT_EQ(recorder.state(), QProcess::Running) << "not ended at once";
        }
        ASSERT_TRUE(WaitUntil([&] {
            EXPECT_FALSE(display.Viewable(window)) << "the window stays while the recorder closes";
            return recorder.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(recorder.exitStatus(), obeys ? QProcess::NormalExit : QProcess::CrashExit);
        EXPECT_EQ(FileContent(log), obeys ? "started\nClose\nended\n" : "started\nClose\n");
        EXPECT_TRUE(editor.ExitsCleanly());
    }
}

// The editor alone sees a name server that takes questions and never answers them: it runs in a mount namespace of
// its own, where the resolver's configuration names one on the loopback. That takes root, as CI has.
TEST(Executable, EndsWhileANameLookupOfItsNoticesGoesUnanswered) {
    QUdpSocket silentNameServer;
    if (!silentNameServer.bind(QHostAddress::LocalHost, 53))
        GTEST_SKIP() << "a name server of its own needs root";
    // The resolver asks for minutes, far longer than a test waits.
    const QString resolver =
        PutFile(NewFolder() + "resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n");
    // A first start with nothing stored soon checks for updates, and shows no welcome page.
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");
    const TScopedVariable site("VIDOMIR_NOTICES_SITE", "http://vidomir.example");
    TProgram editor("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                                R"(mount --bind "$0" /etc/resolv.conf && exec "$1")", resolver,
                                ProgramPath() + "../bin/vidomir-editor"});
    const TDisplay display;
    xcb_window_t window = 0;
    ASSERT_TRUE(WaitUntil([&] { return silentNameServer.hasPendingDatagrams(); })) << "no name was looked up";
    ASSERT_TRUE(WaitUntil([&] { return (window = display.Find("Видомир")) != 0 && display.Viewable(window); }));

    display.Close(window);
    EXPECT_TRUE(editor.ExitsCleanly());
}

// Every address that a line of the system call trace names, when it is not the program's own machine: the local
// sockets, the kernel's and the loopback. A name server, even on the loopback, would ask further.
QStringList AddressesBeyondTheLoopback(const QString& trace) {
    static const QRegularExpression address(R"(\{sa_family=(AF_\w+)(.*?)\})");
    static const QRegularExpression loopback(
        R"re(inet_addr\("127\.[0-9.]+"\)|inet_pton\(AF_INET6, "(::1|::ffff:127\.[0-9.]+)")re");
    QStringList beyond;
    for (const QString& line : trace.split('\n')) {
        for (const QRegularExpressionMatch& match : address.globalMatch(line)) {
            const QString family = match.captured(1);
            const bool own = family == "AF_UNIX" || family == "AF_NETLINK" ||
                             ((family == "AF_INET" || family == "AF_INET6") && match.captured(2).contains(loopback) &&
                              !match.captured(2).contains("htons(53)"));
            if (!own)
                beyond << line;
        }
    }
    return beyond;
}

// The editor as the tests start it, with its notices served by the test: every address that it sends to is traced.
TEST(Executable, TalksToNothingButTheLoopback) {
    TWebServer server;
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");
    // The news is due at this start, and so is the update check.
    OpenProgramKey().Write("OstrelNewsRuns", 3);
    const QString site = server.Sources().UpdateList.adjusted(QUrl::RemovePath).toString();
    const TScopedVariable notices("VIDOMIR_NOTICES_SITE", site);
    // The leak check stops the program's threads as a tracer does, and cannot while one traces it.
    const TScopedVariable untraced("ASAN_OPTIONS", "detect_leaks=0");
    const QString trace = NewFolder() + "trace";
    TProgram editor("strace", {"-f", "-qq", "-o", trace, "-e", "trace=connect,sendto,sendmsg,sendmmsg",
                               ProgramPath() + "../bin/vidomir-editor", MakeProject().XMLProjectFile});
    const TDisplay display;
    xcb_window_t window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = display.Find("Видомир")) != 0 && display.Viewable(window); }));
    // Its first activation fetches the news.
    display.Focus(window);
    EXPECT_TRUE(WaitUntil([&] {
        return server.Requests.contains("/updates.txt") && server.Requests.contains("/news/news.dat");
    })) << "asked for "
        << server.Requests.join(' ').toStdString();
    display.Close(window);
    ASSERT_TRUE(editor.ExitsCleanly());

    const QString traced = QString::fromUtf8(FileContent(trace));
    EXPECT_TRUE(traced.contains(QString("htons(%1)").arg(QUrl(site).port()))) << "the trace missed the notices";
    EXPECT_THAT(AddressesBeyondTheLoopback(traced), testing::IsEmpty());
}

}  // namespace
}  // namespace vidomir::test
