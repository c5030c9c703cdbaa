#include "app/notices/notices.h"

#include <QBuffer>
#include <QCheckBox>
#include <QScreen>

#include "app/notices/schedule.h"
#include "app/ui/news_form.h"
#include "app/ui/update_form.h"
#include "common/paths.h"
#include "tests/app/notices/web_server.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;
using enum TUpdateState;

const QString kNews =
    "Active=1\r\nNewsID=7\r\nTitle=Вышел <b>новый</b> набор заставок\r\nButtonCaption=Посмотреть\r\nIgnoreApp1=other,1\r\n"
    ">> BEGIN_NEWS_BLOCK\r\n Двадцать новых шаблонов для уроков.\r\nВсе они бесплатны. \r\n>> END_NEWS_BLOCK\r\n";

QByteArray Utf16(const QString& text) {
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

void SetDaysAgo(const QString& name, int days) {
    OpenProgramKey().Write(name, QDate::currentDate().addDays(-days).toString(Qt::ISODate));
}

class Notices : public testing::Test {
protected:
    Notices() { Show(Window); }

    // The dialog, when one came.
    TFormNews* CheckNews() {
        SetDaysAgo("OstrelNewsLast", 2);
        Service.StartNewsCheck();
        EXPECT_TRUE(WaitUntil([this] { return !Service.CheckingNews(); }));
        return Window.findChild<TFormNews*>();
    }

    void CloseNews(TFormNews& form) {
        Click(form, "ButtonClose");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFormUpdate& FinishedUpdateCheck() {
        auto& form = Child<TFormUpdate>(Window, "FormUpdate");
        EXPECT_TRUE(WaitUntil([&] { return form.State().has_value(); }));
        return form;
    }

    TWebServer Server;
    QWidget Window;
    TNotices Service{Window, Server.Sources()};
};

TEST_F(Notices, TheReviewPromptComesAfterFiveDaysAndThenEveryFifteenUntilDeclined) {
    TDialogScript script;
    const auto shownAfter = [this](int days) {
        SetDaysAgo("LastReviewDate", days);
        return Service.ShowReviewPrompt();
    };
    EXPECT_FALSE(Service.ShowReviewPrompt());
    EXPECT_TRUE(OpenProgramKey().ValueExists("LastReviewDate"));
    EXPECT_FALSE(shownAfter(4));

    script.ExpectDialog([](QDialog& dialog) {
        Screenshot(dialog, "review");
        Click(dialog, "ButtonReview");
    });
    EXPECT_TRUE(shownAfter(5));
    EXPECT_THAT(OpenedUrls(1), ElementsAre(QUrl(messages::kFeedbackPage2)));
    EXPECT_FALSE(Service.ShowReviewPrompt());
    EXPECT_FALSE(shownAfter(14));

    script.ExpectDialog([](QDialog& dialog) {
        Click(dialog, "CheckBoxNoShow");
        Click(dialog, "ButtonClose");
    });
    EXPECT_TRUE(shownAfter(15));
    EXPECT_FALSE(shownAfter(100));
}

TEST(NewsSchedule, BeginsAtTheThirdStartAndKeepsTwoDaysApart) {
    EXPECT_THAT((std::vector{NewsFetchDue(), NewsFetchDue(), NewsFetchDue(), NewsFetchDue()}),
                ElementsAre(false, false, true, false));
    for (const auto& [days, due] : {std::pair{1, false}, {2, true}, {-30, true}}) {
        SetDaysAgo("OstrelNewsLast", days);
        EXPECT_EQ(NewsFetchDue(), due) << days;
    }
}

TEST(News, OnlyACompleteItemForThisProgramIsShown) {
    ASSERT_TRUE(ParseNews(kNews, 6));
    EXPECT_EQ(ParseNews(kNews, 6)->Body, "Двадцать новых шаблонов для уроков.\nВсе они бесплатны.");
    const std::pair<const char*, const char*> spoilers[] = {
        {"Active=1", "Active=0"},
        {"NewsID=7", "NewsID=6"},
        {"NewsID=7", "NewsID=x"},
        {"Title=", "Titel="},
        {"=Посмотреть", "="},
        {">> END_NEWS_BLOCK", ""},
        {">> BEGIN", ">> END_NEWS_BLOCK>> BEGIN"},
        {"other,1", "other,1\nIgnoreApp2=VIDOMIR,3"},
    };
    for (const auto& [from, to] : spoilers)
        EXPECT_FALSE(ParseNews(QString(kNews).replace(from, to), 6)) << to;
}

TEST_F(Notices, ANewsItemIsShownOnceAsPlainTextWithItsPicture) {
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(0xFF5B8BC9);
    QBuffer png;
    picture.save(&png, "png");
    Server.Pages = {{"/news/news.dat", TWebServer::Page(Utf16(kNews))},
                    {"/news/news.png", TWebServer::Page(png.data())}};

    TFormNews* form = CheckNews();
    ASSERT_TRUE(form);
    Show(*form);
    Screenshot(*form, "news");
    EXPECT_EQ(Child<QLabel>(*form, "LabelTitle").textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QLabel>(*form, "Image32").pixmap().size(), QSize(520, 130));
    Click(*form, "ButtonMore");
    ASSERT_EQ(OpenedUrls(1).size(), 1);
    EXPECT_THAT(OpenedUrls()[0].toString().toStdString(),
                testing::EndsWith("/news/7.php?utm_source=softnews&utm_medium=vidomir"));
    CloseNews(*form);
    EXPECT_FALSE(CheckNews());
}

TEST_F(Notices, NewsCannotOutgrowTheScreenAndCanBeDeclined) {
    const QString huge = "FormAddW=2147483647\nFormAddH=99999\nTitle=" + QString(3000, 'W') + '\n' + kNews;
    // Without a byte-order mark, and without a picture.
    Server.Pages = {{"/news/news.dat", TWebServer::Page(Utf16(huge).mid(2))}};
    TFormNews* form = CheckNews();
    ASSERT_TRUE(form);
    const QSize screen = form->screen()->availableSize();
    EXPECT_EQ(form->size().boundedTo(screen), form->size());
    EXPECT_GT(form->width(), screen.width() * 3 / 4);

    Click(*form, "CheckBoxNews");
    CloseNews(*form);
    Server.Requests.clear();
    CheckNews();
    EXPECT_THAT(Server.Requests, testing::IsEmpty());
}

TEST(UpdateList, IsJudgedByItsFirstLine) {
    const std::pair<const char*, TUpdateState> cases[] = {
        {"3.15\n\nnote", UpToDate},
        {"3.1\n\nnote", UpToDate},
        {"3.16\r\n\r\n", UpToDate},
        {" 3.2 \n\nnote", NewVersion},
        {"4\n\nnote", NewVersion},
        {"", CheckFailed},
        {"<html>\n<body>\nBad gateway", CheckFailed},
        {"inf\n\nnote", CheckFailed},
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(ParseUpdateList(text).State, state) << text;
    EXPECT_EQ(ParseUpdateList("4\n\n1\n2\n3\n4\n5\n6").Notes, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(DecodeUtf16Body(Utf16("3.16").mid(2) + 'x'), ".16");
}

TEST_F(Notices, TheAutomaticUpdateCheckShowsItselfOnlyForANewVersion) {
    Service.StartUpdateCheck();
    EXPECT_FALSE(FinishedUpdateCheck().isVisible());
    EXPECT_TRUE(UpdateCheckDue()) << "a failed check is repeated";

    Server.Pages["/updates.txt"] = TWebServer::Page(Utf16(
        "3.16\r\n-\r\nБыстрее создается видео\r\nНовые шаблоны заставок\r\nТочнее обрезка\r\nИсправлены ошибки\r\n"));
    Service.StartUpdateCheck();
    TFormUpdate& form = FinishedUpdateCheck();
    ASSERT_TRUE(form.isVisible());
    Show(form);
    Screenshot(form, "update_found");
    EXPECT_EQ(Child<QLabel>(form, "LabelVersion").text(), "3.16");
    EXPECT_EQ(Child<QLabel>(form, "Label4").text(), "• Исправлены ошибки");
    EXPECT_FALSE(Child(form, "Label5").isVisible());
    Click(form, "ButtonDownload");
    EXPECT_THAT(OpenedUrls(1), ElementsAre(QUrl(messages::kDownloadPage)));
    Click(form, "ButtonLater");

    SetDaysAgo("CheckUpdates", 4);
    EXPECT_FALSE(UpdateCheckDue());
    SetDaysAgo("CheckUpdates", 5);
    EXPECT_TRUE(UpdateCheckDue());
}

TEST_F(Notices, TheMenusUpdateCheckTellsEveryOutcome) {
    const QByteArray newer = Utf16("9.0\n\nnote");
    const auto breaksOff = [&](QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\n" + newer);
        socket.disconnectFromHost();
    };
    const auto endless = [&](QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\n\r\n" + newer);
        QObject::connect(&socket, &QTcpSocket::bytesWritten, [&socket] { socket.write(QByteArray(1 << 16, 'x')); });
    };
    const std::pair<TWebServer::TAnswer, QString> cases[] = {
        {TWebServer::Page(newer, "500 Internal Server Error"), messages::kUpdateCheckFailed},
        {TWebServer::Page("<html>\n<body>\nPlease log in\n"), messages::kUpdateCheckFailed},
        {breaksOff, messages::kUpdateCheckFailed},
        {endless, messages::kUpdateCheckFailed},
        {TWebServer::Page(Utf16("3.15\n\nnote")), messages::kLatestVersion},
    };
    for (const auto& [answer, text] : cases) {
        EXPECT_TRUE(UpdateCheckDue());
        Server.Pages["/updates.txt"] = answer;
        Service.ShowUpdateDialog();
        TFormUpdate& form = FinishedUpdateCheck();
        Screenshot(form, "update_none");
        EXPECT_EQ(Child<QLabel>(form, "LabelCheck").text(), text);
        EXPECT_EQ(Child<QPushButton>(form, "ButtonCancel").text(), "Закрыть");
        Click(form, "ButtonCancel");
    }
    EXPECT_FALSE(UpdateCheckDue());
}

TEST_F(Notices, AServerThatNeverAnswersHoldsNobody) {
    Server.Pages["/updates.txt"] = [](QTcpSocket&) {};
    TNoticeSources impatient = Server.Sources();
    impatient.TimeLimit = std::chrono::milliseconds(100);
    TFormUpdate timed(nullptr, impatient);
    timed.FormActivate();
    EXPECT_TRUE(WaitUntil([&] { return timed.State() == CheckFailed; }));

    Server.Requests.clear();
    const auto start = std::chrono::steady_clock::now();
    {
        TFormUpdate cancelled(nullptr, Server.Sources());
        Show(cancelled);
        ASSERT_TRUE(WaitUntil([this] { return !Server.Requests.isEmpty(); }));
        Click(cancelled, "ButtonCancel");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, Server.Sources().TimeLimit / 2);
}

}  // namespace
}  // namespace vidomir::test
