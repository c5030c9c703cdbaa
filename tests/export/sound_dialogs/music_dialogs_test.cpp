#include <QLineEdit>
#include <QListWidget>

#include "common/messages.h"
#include "common/ui/image_button.h"
#include "export/audio/bass_player.h"
#include "export/audio/music_collection.h"
#include "export/ui/collection_audio_form.h"
#include "export/ui/cut_music_form.h"
#include "export/ui/edit_form.h"
#include "platform/system/files.h"
#include "tests/fixtures/listening.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

using enum TBassPlayerMode;

class MusicTrim : public testing::Test {
protected:
    MusicTrim() {
        FPlayer.Init();
        FForm.SetBassPlayer(&FPlayer);
        QObject::connect(&FForm, &TFormCutMusic::OnChangeCut, [this] { ++FClosings; });
        EXPECT_TRUE(FForm.LoadParams(FEntry));
        Show(FForm);
    }

    QLineEdit& Edit(const QString& name) { return Child<QLineEdit>(FForm, name); }
    void Retype(const QString& name, const QString& digits) {
        Edit(name).setCursorPosition(0);
        QTest::keyClicks(&Edit(name), digits);
    }

    TBassPlayer FPlayer;
    TSoundParams FEntry{WriteTone(NewFolder() + "music.wav", 500, 20), 20'000, 2000, 15'500};
    TFormCutMusic FForm;
    TPosbar& FBar = Child<TPosbar>(FForm, "ProgressBar");
    int FClosings = 0;
};

TEST_F(MusicTrim, SavesWhatWasDraggedTypedAndHeard) {
    EXPECT_EQ(Edit("EditEndTime").text(), "00:00:15");
    Screenshot(FForm, "music_trim");

    Retype("EditEndTime", "000018");
    EXPECT_EQ(FBar.CutEnd(), 18'000);
    const QPoint marker = FBar.CutLeftRect().center();
    Drag(FBar, marker, marker + FBar.PointOf(6500) - FBar.PointOf(2000));
    EXPECT_EQ(Edit("EditBeginTime").text(), "00:00:06");
    EXPECT_EQ(FPlayer.Position(), FBar.CutBegin());

    Click(FForm, "ButtonPlay");
    ASSERT_TRUE(WaitUntil([&] { return FBar.Position() > 7000; }));
    EXPECT_TRUE(Child<TImageButton>(FForm, "ButtonPlay").Down());
    Click(FForm, "ButtonPlay");
    Click(FForm, "ButtonCutLeft");
    const qint64 pausedAt = FPlayer.Position();
    EXPECT_EQ(FEntry.CutBegin, 2000);

    Click(FForm, "ButtonSave");
    EXPECT_EQ(FEntry, (TSoundParams{FEntry.FileName, 20'000, pausedAt, 18'000}));
    EXPECT_EQ(FClosings, 1);
    EXPECT_EQ(FPlayer.Mode(), bsmClose);
}

TEST_F(MusicTrim, KeepsASecondAndChangesNothingWithoutSaving) {
    const TSoundParams before = FEntry;
    Retype("EditBeginTime", "9");
    EXPECT_EQ(FBar.CutEnd() - FBar.CutBegin(), 1000);
    Click(FForm, "ButtonClear");
    EXPECT_EQ(Child<QLabel>(FForm, "LabelCutTime").text(), "00:20");
    EXPECT_FALSE(Child(FForm, "ButtonClear").isEnabled());

    QWidget other;
    Show(other);
    ASSERT_TRUE(WaitUntil([&] { return !FForm.isVisible(); }));
    EXPECT_EQ(FEntry, before);
    EXPECT_EQ(FClosings, 1);

    TSoundParams missing{"missing.mp3"};
    EXPECT_FALSE(FForm.LoadParams(missing));
}

TEST_F(MusicTrim, TypedTimesWaitForTheirLastDigitAndPlayStartsInsideTheCut) {
    QLineEdit& end = Edit("EditEndTime");
    end.setFocus();
    end.setCursorPosition(8);
    QTest::keyClick(&end, Qt::Key_Backspace);
    EXPECT_EQ(std::pair(end.displayText(), FBar.CutEnd()), std::pair(QString("00:00:1 "), 15'500LL));
    QTest::keyClick(&end, Qt::Key_7);
    EXPECT_EQ(std::pair(end.displayText(), FBar.CutEnd()), std::pair(QString("00:00:17"), 17'000LL));
    end.setCursorPosition(6);
    QTest::keyClicks(&end, "99");
    EXPECT_EQ(std::pair(end.displayText(), FBar.CutEnd()), std::pair(QString("00:00:99"), 20'000LL));
    Edit("EditBeginTime").setFocus();
    EXPECT_EQ(end.displayText(), "00:00:20");

    // Enter takes a whole time and leaves the dialog open; an unfinished one moves nothing when entered or left.
    QLineEdit& begin = Edit("EditBeginTime");
    begin.setCursorPosition(6);
    QTest::keyClicks(&begin, "04");
    QTest::keyClick(&begin, Qt::Key_Return);
    EXPECT_TRUE(FForm.isVisible());
    EXPECT_EQ(FBar.CutBegin(), 4000);
    QTest::keyClick(&begin, Qt::Key_Backspace);
    QTest::keyClick(&begin, Qt::Key_Return);
    EXPECT_TRUE(FForm.isVisible());
    EXPECT_EQ(std::pair(begin.displayText(), FBar.CutBegin()), std::pair(QString("00:00:04"), 4000LL));
    QTest::keyClick(&begin, Qt::Key_Backspace);
    end.setFocus();
    EXPECT_EQ(std::pair(begin.displayText(), FBar.CutBegin()), std::pair(QString("00:00:04"), 4000LL));
    EXPECT_EQ(FClosings, 0);

    FPlayer.SetPosition(10'000);
    ASSERT_TRUE(WaitUntil([&] { return FBar.Position() == 10'000; }));
    const QPoint marker = FBar.CutRightRect().center();
    Drag(FBar, marker, marker + FBar.PointOf(8000) - FBar.PointOf(20'000));
    EXPECT_EQ(FPlayer.Position(), FBar.CutEnd());
    Click(FForm, "ButtonPlay");
    EXPECT_EQ(FPlayer.Mode(), bsmPlay);
    EXPECT_GE(FPlayer.Position(), 2000);
    EXPECT_LT(FPlayer.Position(), FBar.CutEnd());
}

class MusicCollection : public testing::Test {
protected:
    MusicCollection() {
        FPlayer.Init();
        WriteTone(FFolder + "Праздничная.mp3", 500, 0.2);
        WriteTone(FFolder + "Спокойная.mp3", 500, 25);
        PutFile(FFolder + "В стиле кантри.mp3", "no sound");
        FProject.CutEnd = 60;
    }

    QString FFolder = NewFolder();
    TBassPlayer FPlayer;
    TProjectState FProject;
    TDialogScript FDialogs;
};

TEST_F(MusicCollection, ListsWhatIsThereAndPlaysIt) {
    TFormCollectionAudio form(FPlayer, FProject, nullptr, FFolder);
    Show(form);
    auto& list = Child<QListWidget>(form, "ListBoxAudio");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2)->text(), "Праздничная");
    // The play picture of the chosen line is as dark as the others, not greyed as if it could not be pressed.
    const auto darkestOfPicture = [&list](int row) {
        const QRect line = list.visualItemRect(list.item(row));
        const QImage shot = list.viewport()->grab(line.adjusted(0, 0, 34 - line.width(), 0)).toImage();
        int darkest = 255;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        return darkest;
    };
    ASSERT_EQ(list.currentRow(), 0);
    EXPECT_NEAR(darkestOfPicture(0), darkestOfPicture(2), 10);
    const auto clickRow = [&list](int row, int x) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {x, list.visualItemRect(list.item(row)).center().y()});
    };

    clickRow(0, 100);
    EXPECT_EQ(FPlayer.Mode(), bsmClose);
    clickRow(0, 15);
    EXPECT_EQ(FPlayer.Mode(), bsmPlay);
    Screenshot(form, "music_collection");
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(FPlayer.Mode(), bsmClose);

    clickRow(1, 100);
    FDialogs.ExpectMessage("Пожалуйста, выберете другой файл.");
    Click(form, "ButtonAdd1");
    EXPECT_TRUE(form.isVisible());

    clickRow(0, 15);
    Click(form, "ButtonAdd1");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_THAT(form.Chosen(), testing::ElementsAre(TSoundParams{FFolder + "Спокойная.mp3", 25'000, 0, 25'000}));
    EXPECT_EQ(FPlayer.Mode(), bsmClose);
}

// What the collection shows is what the music list shows once the track is added: the file's own name.
TEST(ShippedMusicCollection, NamesEachFileAsItIsShown) {
    const std::vector<TCollectionTrack> tracks = ListMusicCollection(MusicCollectionFolder());
    ASSERT_EQ(tracks.size(), 7u);
    EXPECT_EQ(tracks.at(3).Caption, "Торжественная");
    for (const auto& [file, caption] : tracks)
        EXPECT_EQ(NameOf(file), caption + ".mp3");
}

TEST_F(MusicCollection, RepeatsATrackWhileItFits) {
    struct TCase {
        int Row, VideoSec, MusicSec;
        size_t Added;
    };
    // The track of row 2 rounds to no length at all.
    for (const TCase& test :
         {TCase{0, 60, 0, 2}, {0, 50, 0, 2}, {0, 60, 20, 1}, {0, 20, 0, 1}, {0, 60, 70, 0}, {2, 60, 0, 1}}) {
        FProject.CutEnd = test.VideoSec;
        FProject.AudioList.assign(test.MusicSec > 0, {.CutEnd = test.MusicSec * 1000});
        TFormCollectionAudio form(FPlayer, FProject, nullptr, FFolder);
        Show(form);
        Child<QListWidget>(form, "ListBoxAudio").setCurrentRow(test.Row);
        Click(form, "CheckAddToEnd");
        Click(form, "ButtonAdd1");
        EXPECT_EQ(form.Chosen().size(), test.Added) << test.VideoSec << " s, with music " << test.MusicSec;
    }
}

TEST(NameDialog, GivesTheTextAndStaysOpenForATakenName) {
    TEditForm form;
    QObject::connect(&form, &TEditForm::Confirming, [&] {
        if (form.Text() == "Занято")
            form.CheckFoundUserDevice();
    });
    TDialogScript dialogs;
    dialogs.ExpectDialog([&](QDialog&) {
        Screenshot(form, "name_dialog");
        Click(form, "OKButton");
        Type(Child(form, "TextEdit"), "Новый\n");
    });
    dialogs.ExpectMessage(messages::kDeviceExists);
    EXPECT_EQ(form.ShowModalEx(messages::kSaveTemplateCaption, messages::kEnterTemplateName, "Занято"), 1);
    EXPECT_EQ(form.Text(), "Новый");

    dialogs.ExpectDialog([&](QDialog&) { Click(form, "CancelButton"); });
    EXPECT_EQ(form.ShowModalEx({}, {}, {}), 2);
}

}  // namespace
}  // namespace vidomir::test
