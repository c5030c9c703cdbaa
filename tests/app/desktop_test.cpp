#include "app/desktop/file_association.h"
#include "app/desktop/window_settings.h"
#include "app/link/recorder_link.h"
#include "common/paths.h"
#include "common/shell.h"
#include "platform/system/folders.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

TEST(FileAssociation, TheDesktopOpensAProjectWithTheProgram) {
    const QString folder = NewFolder();
    const QString program = PutFile(folder + "$the \"editor\"", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$1.opened\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    RegisterProjectAssociation(program);

    EXPECT_EQ(ReadAssociation(".qdr"), "Vidomir Project");
    EXPECT_EQ(TSettingsKey("Classes/.qdr/DefaultIcon").ReadString("Default"), folder + "Data/Project.ico");
    EXPECT_EQ(TSettingsKey("Classes/.qdr/shell/open/command").ReadString("Default"), program + " \"%1\"");

    const QString project = PutFile(folder + "мой урок.qdr", QByteArray(16, '\1'));
    RunTool("gio", {"open", project});
    EXPECT_TRUE(WaitUntil([&] { return FileContent(project + ".opened") == project.toUtf8() + '|'; }));
}

TEST(WindowSettings, ThePlacementIsFittedIntoTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_FALSE(LoadWindowSettings(screen).Placement);
    const std::pair<QRect, QRect> cases[] = {
        {{100, 50, 900, 720}, {100, 50, 900, 720}},
        {{-40, -8, 3000, 720}, {0, 0, 1280, 720}},
        {{1000, 900, 900, 720}, {380, 304, 900, 720}},
    };
    for (const auto& [stored, fitted] : cases) {
        SaveWindowSettings({TWindowPlacement{stored, true}});
        EXPECT_EQ(LoadWindowSettings(screen).Placement->Bounds, fitted);
    }

    SaveWindowSettings({});
    EXPECT_TRUE(LoadWindowSettings(screen).Placement->Maximized);
    OpenSettingsSubkey().DeleteValue("EditTop");
    EXPECT_FALSE(LoadWindowSettings(screen).Placement);
}

TEST(RecorderLink, StartsTheRecorderOnceAndTakesOnlyItsProject) {
    const QString log = NewFolder() + "log";
    qputenv("STAND_IN_LOG", log.toUtf8());
    qputenv("STAND_IN_PROJECT", "/мои записи/урок 1.qdr");
    TRecorderLink link;
    QStringList projects;
    QObject::connect(&link, &TRecorderLink::ProjectDelivered, [&](const QString& file) { projects.append(file); });

    EXPECT_EQ(link.StartRecorder(NewFolder()), TRecorderLink::TStart::NotFound);
    SendCopyData(link.Window().Handle(), TCopyData::FromText(6, "LoginOk"));
    ASSERT_EQ(link.StartRecorder(ProgramPath()), TRecorderLink::TStart::Started);
    ASSERT_TRUE(WaitUntil([&] { return !projects.isEmpty(); }));
    EXPECT_EQ(projects, QStringList{"/мои записи/урок 1.qdr"});
    EXPECT_EQ(link.StartRecorder(ProgramPath()), TRecorderLink::TStart::AlreadyRunning);

    SendMessageProgram();
    EXPECT_TRUE(WaitUntil([] { return !IsRunning("Vidomir.exe"); }));
    EXPECT_EQ(FileContent(log), "started\nClose\nended\n");
}

}  // namespace
}  // namespace vidomir::test
