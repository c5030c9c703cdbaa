#include <QCheckBox>
#include <QClipboard>
#include <QProgressBar>

#include "common/paths.h"
#include "common/shell.h"
#include "common/texts.h"
#include "export/ui/upload_tool.h"
#include "tests/export/ui/export_pages_fixture.h"

namespace vidomir::test {
namespace {

using enum TExportPage;

constexpr const char* kPassword = "p\" 'a$(x);-;ss\\";
constexpr const char* kRetryQuestion = "Загрузка была прервана. Вы хотите загрузить видео повторно?";
constexpr const char* kSuccess = "Создание видео успешно завершено.";

class Upload : public TExportPagesTest {
protected:
    void SetUp() override {
        QDir(ToolFolder).removeRecursively();
        OpenSettingsSubkey().DeleteValue("FRest");
        QObject::connect(&Pages, &TExportPages::Logged,
                         [](const QString& line) { EXPECT_FALSE(line.contains(kPassword)); });
    }

    // What the stand-in says on each of its starts.
    void Script(const QByteArrayList& runs) const {
        for (int i = 0; i < runs.size(); ++i)
            PutFile(ToolFolder + "script" + QString::number(i), runs[i]);
    }

    QStringList Call(int run) const {
        return QString(FileContent(ToolFolder + "call" + QString::number(run))).split('\n');
    }

    void LogIn() {
        Open();
        ClickThrough({"PanelCreateSite", "PanelSiteYoutube"});
        Type(Edit("EditLoginWeb"), "Иван П");
        Type(Edit("EditPassWeb"), kPassword);
    }

    const QString ToolFolder = QDir::homePath() + "/upload/";
    const QString Output = Folder + "it's a.mp4";
};

TEST_F(Upload, AnAcceptedLoginLeadsToTheLinkAndIsRemembered) {
    Script({"LoginOk", "LoginOk\nSivePostVideo: 250\nPosition: 100\n(hang)"});
    LogIn();
    EXPECT_EQ(Edit("EditPassWeb").displayText(), QString(QString(kPassword).size(), '*'));
    Screenshot(Pages, "export_login");
    Dialogs.ExpectFileDialog(Output);
    Next();
    const auto& gauge = Child<QProgressBar>(Pages, "GaugeProgressWeb");
    ASSERT_TRUE(WaitUntil([&] { return gauge.maximum() == 250 && gauge.value() == 100; }));
    Screenshot(Pages, "export_uploading");

    const QString handle = QString::number(Link.Handle());
    EXPECT_EQ(Call(0), (QStringList{handle, "Иван П", kPassword}));
    EXPECT_EQ(Call(1), (QStringList{handle, "Иван П", kPassword, "it's a.mp4", " ", "Entertainment", "0", Output}));
    EXPECT_NEAR(Probe(Output).Seconds(), 2, 0.1);
    EXPECT_TRUE(Pages.Controls().TabsEnabled && !Pages.Controls().BackEnabled);
    Pages.ShowTargets();
    EXPECT_EQ(Pages.Page(), PageProgress);

    Dialogs.ExpectMessage(kSuccess);
    ASSERT_TRUE(
        SendCopyData(Link.Handle(), TCopyData::FromText(6, "PostVideoOk: https://site.example/v?a=%1&b=\"<i>")));
    WaitFor(PageEndConvert);
    Screenshot(Pages, "export_end_web");
    ClickThrough({"RadioButtonHigh", "ButtonCopy1"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "<iframe width=\"640\" height=\"480\"\r\nsrc=\"https://site.example/v?a=%1&amp;b=&quot;&lt;i&gt;\"\r\n"
              "frameborder=\"0\" allowfullscreen></iframe>");
    Click(Pages, "ButtonOpenFile");
    EXPECT_EQ(OpenedUrls(1).value(0).host(), "site.example");
    SetOpenerFails(true);
    Dialogs.ExpectMessage("https://site.example/v?a=%1&b=");
    Click(Pages, "ButtonOpenFile");
    EXPECT_TRUE(WaitUntil([this] { return Dialogs.Finished(); }));
    SetOpenerFails(false);

    // There is no keyring here, and the settings file keeps the name alone: the password is asked again.
    EXPECT_EQ(XorScramble(OpenSettingsSubkey().ReadString("FRest")), "Иван П;-;");
    const auto recalled = [this] {
        TExportPages later(Link);
        later.PanelCreateSiteClick();
        Child<QAbstractButton>(later, "PanelSiteYoutube").click();
        EXPECT_TRUE(Child<QCheckBox>(later, "CheckBoxPostWeb").isChecked());
        return TSiteLogin{Child<QLineEdit>(later, "EditLoginWeb").text(),
                          Child<QLineEdit>(later, "EditPassWeb").text()};
    };
    EXPECT_EQ(recalled(), (TSiteLogin{"Иван П", ""}));
    // A password that an earlier version stored there is not used, and goes.
    OpenSettingsSubkey().Write("FRest", XorScramble("Иван П;-;" + QString(kPassword)));
    EXPECT_EQ(recalled(), (TSiteLogin{"Иван П", ""}));
    EXPECT_EQ(XorScramble(OpenSettingsSubkey().ReadString("FRest")), "Иван П;-;");
}

TEST_F(Upload, ARefusedOrIncompleteLoginStartsNoExport) {
    Script({"LoginOk ErrorToLogin"});
    LogIn();
    Dialogs.ExpectMessage("Введённые логин или пароль на YouTube неправильные.");
    Next();
    WaitFor(PageCreate);
    EXPECT_FALSE(OpenSettingsSubkey().ValueExists("FRest"));

    Type(Edit("EditPassWeb"), " ");
    Dialogs.ExpectMessage("необходимо ввести логин и пароль");
    Next();
    // That has unticked the box, so now it is a plain export.
    Convert(Output);
    EXPECT_FALSE(Child(Pages, "PanelEndWeb").isVisible());
    EXPECT_FALSE(FileExists(ToolFolder + "call1"));
}

TEST_F(Upload, ADroppedConnectionIsOfferedAgainAndAFileLinkIsNotOpened) {
    Script({"ErrorConnect", "Position: 3\nErrorConnect\nErrorConnect\n(hang)", "Position: 5",
            "PostVideoOk: file:///etc/passwd"});
    LogIn();
    Dialogs.ExpectFileDialog(Output);
    Dialogs.ExpectMessage(kRetryQuestion, QMessageBox::Yes);
    Dialogs.ExpectMessage(kRetryQuestion, QMessageBox::Yes);
    Dialogs.ExpectMessage(kSuccess);
    Next();
    WaitFor(PageEndConvert);
    EXPECT_EQ(Call(3), Call(1));
    EXPECT_FALSE(OpenSettingsSubkey().ValueExists("FRest"));

    const qsizetype opened = OpenedUrls().size();
    Dialogs.ExpectMessage("не является адресом");
    Click(Pages, "ButtonOpenFile");
    EXPECT_EQ(OpenedUrls().size(), opened);
}

TEST_F(Upload, GivingUpEndsTheToolAndKeepsTheFile) {
    Script({"LoginOk", "ErrorConnect\n(hang)", "LoginOk", "Position: 7\n(hang)"});
    LogIn();
    Dialogs.ExpectFileDialog(Output);
    Dialogs.ExpectMessage(kRetryQuestion, QMessageBox::No);
    Next();
    // The video is shown as a file is.
    WaitFor(PageEndConvert);
    EXPECT_EQ(Child<QAbstractButton>(Pages, "ButtonOpenFile").text(), "Открыть созданный файл");
    EXPECT_FALSE(Child(Pages, "PanelEndWeb").isVisible());
    EXPECT_FALSE(IsRunning("Sendrel.exe"));

    Pages.ShowTargets();
    ClickThrough({"PanelCreateSite", "PanelSiteYoutube"});
    Dialogs.ExpectFileDialog(Folder + "b.mp4");
    Next();
    ASSERT_TRUE(WaitUntil([&] { return Child<QProgressBar>(Pages, "GaugeProgressWeb").value() == 7; }));
    Dialogs.ExpectMessage("Остановить конвертирование файла?", QMessageBox::Yes);
    Dialogs.ExpectMessage("Конвертация прервана.");
    Click(Pages, "ButtonCancelCreate");
    EXPECT_EQ(Pages.Page(), PageSave);
    EXPECT_FALSE(IsRunning("Sendrel.exe"));
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"b.mp4", "it's a.mp4"}));
}

TEST_F(Upload, AMissingToolIsNamedBeforeAnyWork) {
    TExportPages withoutTool(Link, nullptr, NewFolder());
    withoutTool.SetProject(MakeProject({.Video = {.Size = {320, 192}}}));
    withoutTool.ShowTargets();
    withoutTool.resize(780, 560);
    Show(withoutTool);
    for (const char* name : {"PanelCreateSite", "PanelSiteYoutube"})
        Click(withoutTool, name);
    Type(Child<QLineEdit>(withoutTool, "EditLoginWeb"), "Иван П");
    Type(Child<QLineEdit>(withoutTool, "EditPassWeb"), kPassword);
    Dialogs.ExpectDialog([](QDialog& message) {
        Screenshot(message, "export_no_upload_tool");
        EXPECT_EQ(qobject_cast<QMessageBox*>(&message)->text(), "Программа загрузки не найдена");
        message.accept();
    });
    withoutTool.Next();
    ASSERT_TRUE(WaitUntil([&] { return Dialogs.Finished(); }));
    EXPECT_EQ(withoutTool.Page(), PageCreate);
    EXPECT_TRUE(withoutTool.Controls().NextEnabled);
    EXPECT_FALSE(FileExists(ToolFolder + "call0"));
}

TEST_F(Upload, ASilentOrMissingToolCountsAsAConnectionError) {
    Script({"(hang)"});
    for (const QString& program : {ProgramPath() + "Sendrel.exe", Folder + "Sendrel.exe"}) {
        TUploadTool tool(Link, program);
        std::vector<TLoginAnswer> answers;
        QObject::connect(&tool, &TUploadTool::LoginAnswered, [&](TLoginAnswer answer) { answers.push_back(answer); });
        tool.StartUploaderLogin({"a", "b"}, std::chrono::milliseconds(200));
        ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector{TLoginAnswer::ConnectionError});
    }
}

}  // namespace
}  // namespace vidomir::test
