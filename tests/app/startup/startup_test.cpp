#include <QPlainTextEdit>

#include "app/ui/codec_form.h"
#include "common/paths.h"
#include "platform/system/instance_lock.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using testing::HasSubstr;

const QString kInstallFailed = "Ошибка установки компонентов, пожалуйста обратитесь в службу поддержки.";

bool Missing() {
    return false;
}

QString Info(const TFormCodec& form) {
    return Child<QLabel>(form, "LabelInfoPanel").text();
}

TEST(InstanceLock, IsHeldByTheFirstAndFreeOnceItIsGone) {
    {
        const TInstanceLock first("editor");
        EXPECT_FALSE(first.AlreadyExists());
        EXPECT_TRUE(TInstanceLock("editor").AlreadyExists());
        EXPECT_TRUE(TInstanceLock("editor").AlreadyExists()) << "a second start must not free it";
    }
    EXPECT_FALSE(TInstanceLock("editor").AlreadyExists());
}

TEST(CodecCheck, FindsTheRealDecoder) {
    EXPECT_TRUE(TFormCodec::CheckOnInstallCodec());
}

TEST(CodecCheck, RunsTheInstallerEndsTheProgramAndThenReportsThatItDidNotHelp) {
    const QString folder = NewFolder();
    const QString script = PutFile(folder + "OstrelRegistry.bat", "#!/bin/sh\necho done > ran\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);

    TFormCodec form(folder, Missing);
    Show(form);
    Screenshot(form, "codec");
    EXPECT_NE(Info(form), kInstallFailed);
    Click(form, "ButtonInstall");
    ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(FileContent(folder + "ran"), "done\n");
    EXPECT_EQ(OpenProgramKey().ReadString("Ins"), "Install");
    EXPECT_EQ(Info(TFormCodec(folder, Missing)), kInstallFailed);
}

TEST(CodecCheck, AnInstallerThatDoesNotStartIsReportedAndNotRecorded) {
    TFormCodec form(NewFolder(), Missing);
    Show(form);
    Click(form, "ButtonInstall");
    ASSERT_TRUE(WaitUntil([&] { return Info(form) == kInstallFailed; }));
    EXPECT_FALSE(OpenProgramKey().ValueExists("Ins"));
    EXPECT_TRUE(form.isVisible());
}

TEST(CodecCheck, TheRetryTimerLooksSixTimes) {
    TDialogScript script;
    for (const int appearsAtLook : {6, 7}) {
        int looks = 0;
        TFormCodec form(NewFolder(), [&] { return ++looks == appearsAtLook; });
        if (appearsAtLook == 7) {
            script.ExpectDialog([](QDialog& report) {
                EXPECT_TRUE(
                    Child<QPlainTextEdit>(report, "MessageMemo").toPlainText().contains("Ошибка установки компонента"));
                report.reject();
            });
        }
        form.show();
        Child<QTimer>(form, "TimerException").start(1);
        ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
        EXPECT_EQ(form.result() == QDialog::Accepted, appearsAtLook == 6);
    }
}

TEST(ExceptionGuard, ReportsEachFailedHandlerAndTheProgramGoesOn) {
    const std::string reports = RunTool(ProgramPath() + "faulty_window", {}).toStdString();
    EXPECT_THAT(reports, HasSubstr("Type: logic_error\nMsg: first click\n"));
    EXPECT_THAT(reports, HasSubstr("UnitProgram: Main\nFormName: MainForm\n"));
    EXPECT_THAT(reports, HasSubstr("Type: bad_exception\n"));
}

TEST(Locale, TheFileDialogsSpeakRussianWhateverTheSystemsLocale) {
    ASSERT_EQ(qgetenv("LC_ALL"), "C.UTF-8");
    const QString folder = NewFolder();
    QDir(folder).mkdir("Записи");
    PutFile(folder + "a.mp4", "0123456789");
    const QString today = QLocale(QLocale::Russian).toString(QDate::currentDate(), "dd.MM.yyyy");

    const QStringList rows = QString::fromUtf8(RunTool(ProgramPath() + "file_dialog_window", {folder})).split('\n');
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], "Имя|Размер|Тип|Дата изменения");
    EXPECT_THAT(rows[1].toStdString(), testing::MatchesRegex("Записи\\|\\|Папка\\|" + today.toStdString() + " .*"));
    EXPECT_THAT(rows[2].toStdString(), testing::MatchesRegex("a.mp4\\|10 байт.*\\|" + today.toStdString() + " .*"));
    // The program's own locale is the same, and the environment that it passes on is the user's.
    EXPECT_EQ(qgetenv("LC_ALL"), "C.UTF-8");
}

}  // namespace
}  // namespace vidomir::test
