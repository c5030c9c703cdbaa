#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "common/paths.h"
#include "dvd/templates/template_library.h"
#include "export/pipeline/video_export.h"
#include "graphics/storage/manager_folder.h"
#include "tests/dvd/slides/slide_editor.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/pixels.h"
#include "tests/fixtures/recordings.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

constexpr QRgb kMagenta = 0xFFFF00FF;

class SlideWizard : public SlideEditor {
protected:
    ~SlideWizard() override { QDir(UserFolder()).removeRecursively(); }

    static QString UserFolder() { return UserDataPath() + "Templates/SLIDE/"; }

    void ExpectName(const QString& name) {
        Dialogs.ExpectDialog([=](QDialog& dialog) {
            Child<QLineEdit>(dialog, "TextEdit").setText(name);
            Click(dialog, "OKButton");
        });
    }
};

QImage FirstExportedFrame(const TBitmap32& intro) {
    TProjectState project = MakeProject({.SegmentSeconds = {1}, .IntroSec = 2});
    project.FirstBMP.Picture = intro.Image();
    const QString file = NewFolder() + "video.mp4";
    TVideoExport conversion;
    conversion.Start(
        project,
        {.FileExt = "mp4", .VideoCodec = "mpeg4", .FrameRate = "10", .FrameSize = "320x180", .VideoBitrate = 2'000'000},
        file);
    EXPECT_TRUE(WaitUntil([&] { return !conversion.Running(); }));
    return DecodeFrames(file).at(0);
}

TEST_F(SlideWizard, ADoubleClickOnNextShowsTheSlideAndReturnTakesIt) {
    DoubleClick(Find("ButtonNext"), std::chrono::milliseconds(80));
    ASSERT_TRUE(WaitUntil([this] { return Loaded(); }));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->ResultBMP());
    EXPECT_EQ(Find<QPushButton>("ButtonNext").text(), "Готово");
    EXPECT_TRUE(Find("ButtonNext").isEnabled());
    Screenshot(*Window, "slide_after_double_click");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Window->result(), TFormSlideWizard::kSlideReady);
    EXPECT_TRUE(Window->ResultBMP());
}

TEST_F(SlideWizard, AnEditedSlideIsSavedAsATemplateAndReachesTheVideo) {
    EXPECT_EQ(Thumbnails().count(), 14);
    Screenshot(*Window, "slide_templates");
    Thumbnails().setCurrentRow(2);
    Press("ButtonNext");
    TLvxLayerText& title = *Page().Layers().FindIs<TLvxLayerText>();
    QTest::mouseClick(&Control(), Qt::LeftButton, {}, PlaceOf(title, kCenter));
    ASSERT_EQ(View().GetActiveLayer(), &title);
    Type(Find("MemoText"), "Первый урок");
    Screenshot(*Window, "slide_text");

    const QString source = Picture(NewFolder() + "photo.png", kMagenta);
    TLvxLayerImage& picture = AddPictures(source);
    const QPoint center = PlaceOf(picture, kCenter) + QPoint(120, 60);
    Drag(Control(), PlaceOf(picture, kCenter), center);
    Drag(Control(), PlaceOf(picture, kRotationPoint), center + QPoint(-100, -100));
    EXPECT_NEAR(picture.Angle(), 45, 1);
    EXPECT_LE((PlaceOf(picture, kCenter) - center).manhattanLength(), 1);
    const TFloatPoint share = picture.GetCornerPosition(kCenter) / Page().LocationSize();
    Screenshot(*Window, "slide_picture");
    ExpectName("Мой");
    Press("ButtonSaveTemplate");

    QFile::remove(source);
    Open();
    Thumbnails().setCurrentRow(14);
    Press("ButtonNext");
    EXPECT_EQ(Page().Layers().FindIs<TLvxLayerText>()->Text().Text(), "Первый урок");
    const QString workFolder = ManagerFolder().FolderTemp().first();
    Press("ButtonNext");
    EXPECT_EQ(Window->result(), 99);
    const TBitmap32 slide = Window->ResultBMP().value();
    EXPECT_EQ(slide.Size(), MakeSize(Page().LocationSize()));
    Window.reset();
    EXPECT_FALSE(FolderExists(workFolder));

    const QColor seen = FirstExportedFrame(slide).pixelColor(Round(share.X * 320), Round(share.Y * 180));
    EXPECT_TRUE(seen.red() > 220 && seen.green() < 40 && seen.blue() > 220) << seen.name();
}

TEST_F(SlideWizard, SavingAsksAgainForABadOrUnwantedNameAndOnlyUserTemplatesAreDeleted) {
    EXPECT_FALSE(Find("ButtonDeleteTemplate").isEnabled());
    QTest::keyClick(&Thumbnails(), Qt::Key_Delete);
    Press("ButtonNext");
    PutFile(UserFolder() + "Мой.zemt", "old");
    for (const char* name : {"", "../Мой", "Мой"})
        ExpectName(name);
    Dialogs.ExpectMessage("уже существует", QMessageBox::No);
    ExpectName("Мой");
    Dialogs.ExpectMessage("уже существует", QMessageBox::Yes);
    Press("ButtonSaveTemplate");
    EXPECT_NE(FileContent(UserFolder() + "Мой.zemt"), "old");
    EXPECT_THAT(FolderEntries(UserDataPath() + "Templates"), ElementsAre("SLIDE"));

    Press("ButtonBack");
    Thumbnails().setCurrentRow(14);
    Screenshot(*Window, "slide_user_template");
    Dialogs.ExpectMessage("удалить выделенный шаблон", QMessageBox::No);
    Press("ButtonDeleteTemplate");
    Dialogs.ExpectMessage("удалить выделенный шаблон", QMessageBox::Yes);
    QTest::keyClick(&Thumbnails(), Qt::Key_Delete);
    EXPECT_EQ(Thumbnails().count(), 14);
    EXPECT_THAT(FolderEntries(UserFolder()), testing::IsEmpty());
    EXPECT_FALSE(Find("ButtonDeleteTemplate").isEnabled());
}

TEST_F(SlideWizard, ATemplateIsReadWhileTheWindowAnswersAndShownWithItsPictures) {
    // Twenty layers of one large picture.
    Window.reset();
    const QString picture = NewFolder() + "large.tga";
    RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=red:3000x3000", "-frames:v", "1", picture});
    {
        const TTemplateLibrary library(TTemplateKind::Slide);
        const auto view = Create<TLvxView>();
        view->Format().SetSize({720, 576});
        view->Empty();
        for (int index = 0; index < 20; ++index) {
            auto& layer = CreateItem<TLvxLayerPicture>(*view->GetActivePage());
            layer.SetLocation(TFloatRect::Around({360, 288}, {200.f + index, 200.f + index}));
            layer.Image().SetFileName(picture);
        }
        ASSERT_EQ(library.SaveTemplate(*view, "Большой"), "");
    }
    Open();
    Thumbnails().setCurrentRow(14);

    Find<QPushButton>("ButtonNext").click();
    EXPECT_TRUE(Thumbnails().isVisible());
    EXPECT_FALSE(Find("ButtonNext").isEnabled());
    ASSERT_TRUE(WaitUntil([this] { return Loaded(); }));
    ASSERT_EQ(Page().Layers().Count(), 20);
    for (const TLvxLayerImage* layer : Page().Layers().ItemsOf<TLvxLayerImage>()) {
        const TBitmap32& shown = layer->Buffer();
        ASSERT_FALSE(shown.Empty());
        EXPECT_THAT(shown.Pixel(shown.Width() / 2, shown.Height() / 2), IsAbout(0xFFFF0000));
    }
    EXPECT_EQ(Find<QPushButton>("ButtonNext").text(), "Готово");
}

TEST_F(SlideWizard, ADamagedTemplateKeepsTheTemplatePage) {
    PutFile(UserFolder() + "bad.zemt", "junk");
    Picture(UserFolder() + "bad.jpg", kMagenta);
    Open();
    Thumbnails().setCurrentRow(14);
    Dialogs.ExpectMessage("Не удалось загрузить выбранный шаблон.\n(Ошибка распаковки файла шаблона)");
    Press("ButtonNext");
    EXPECT_TRUE(Thumbnails().isVisible());
}

TEST_F(SlideWizard, CancelGivesNoPictureAndTheSizeIsKeptWithinItsLimits) {
    Press("ButtonNext");
    Window->resize(100, 100);
    Screenshot(*Window, "slide_smallest");
    Press("ButtonCancel");
    EXPECT_FALSE(Window->ResultBMP());
    EXPECT_EQ(OpenSettingsSubkey().ReadInteger("SlideEditHeight"), 450);

    OpenSettingsSubkey().Write("SlideEditWidth", 99999);
    Open();
    EXPECT_EQ(Window->size(), QSize(Window->screen()->size().width(), 450));
    OpenSettingsSubkey().DeleteValue("SlideEditWidth");
}

}  // namespace
}  // namespace vidomir::test
