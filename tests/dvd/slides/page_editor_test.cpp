#include "dvd/ui/page_editor.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>

#include "dvd/templates/page_picture.h"
#include "dvd/ui/layer_effects.h"
#include "tests/dvd/slides/slide_editor.h"

namespace vidomir::test {
namespace {

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;

class PageEditor : public SlideEditor {
protected:
    PageEditor() {
        Press("ButtonNext");
        Page().Layers().Clear(true);
    }

    void PickColor(const QString& swatch, QRgb color) {
        Dialogs.ExpectDialog([=](QDialog& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(color);
            dialog.accept();
        });
        Press(swatch);
    }
    QRgb PrintedAt(TFloatPoint share) {
        const TBitmap32 slide = RenderPage(Page());
        return slide.Pixel(Round(share.X * (slide.Width() - 1)), Round(share.Y * (slide.Height() - 1)));
    }
    QString CurrentTab() { return Find<QTabWidget>("PageControlEditor").currentWidget()->objectName(); }
};

TEST_F(PageEditor, TheBackgroundFollowsItsPanel) {
    EXPECT_FALSE(Find("EditMusicFile").isVisible());
    Press("ButtonBgSolid");
    PickColor("ShapeBgSolid", kGreen);
    EXPECT_EQ(PrintedAt({0.5, 0.5}), kGreen);

    Press("ButtonBgGradient");
    EXPECT_FALSE(Find("ShapeBgSolid").isEnabled());
    Screenshot(*Window, "slide_background");
    PickColor("ShapeBgGradient1", kBlue);
    Find<QComboBox>("ComboBoxBgGradient").setCurrentText("Вертикальный");
    EXPECT_EQ(Page().Fill().Gradient().Style(), TLvxGradientStyle::gsLinearV);
    EXPECT_EQ(Page().Fill().Gradient().Colors().at(0), kBlue);

    Press("ButtonBgPicture");
    Dialogs.ExpectFileDialog(Picture(NewFolder() + "wide.png", kBlue));
    Press("ButtonBgSelectPicture");
    Find<QComboBox>("ComboBoxBgPicture").setCurrentText("Уместить");
    EXPECT_EQ(PrintedAt({0.5, 0}), kWhite32);
    Find<QComboBox>("ComboBoxBgPicture").setCurrentText("По центру");
    EXPECT_EQ(PrintedAt({0.5, 0}), kBlue);
}

TEST_F(PageEditor, ATextFollowsItsPanelAndKeepsWhatWasNotTouched) {
    ShowTab("TabSheetText");
    EXPECT_FALSE(Find("MemoText").isEnabled());
    Press("ButtonAddText");
    auto& layer = dynamic_cast<TLvxLayerText&>(*View().GetActiveLayer());
    EXPECT_EQ(Find<QPlainTextEdit>("MemoText").toPlainText(), "Текст надписи");

    // As a template may have it: a button, and without any effect.
    layer.SetData("1x3\r\nsecond");
    layer.Effects().Clear(true);
    QTest::mouseClick(&Control(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(CurrentTab(), "TabSheetBackground");
    QTest::mouseClick(&Control(), Qt::LeftButton, {}, PlaceOf(layer, kCenter));
    EXPECT_EQ(CurrentTab(), "TabSheetText");

    for (const char* control : {"ButtonFontStyle1", "ButtonFontAlign3", "CheckBoxTextShadow"})
        Press(control);
    PickColor("ButtonFontColor", kGreen);
    PickColor("ButtonTextConture", kBlue);
    EXPECT_EQ(layer.Text().Style(), fsBold);
    EXPECT_EQ(layer.Text().HAlign(), TLvxTextHAlign::tah_Right);
    EXPECT_TRUE(EffectEnabled<TLvxEffectShadow>(&layer) && layer.Stroke().Enable());
    EXPECT_EQ(std::pair(layer.Fill().Solid(), layer.Stroke().Solid()), std::pair(kGreen, kBlue));
    EXPECT_EQ(layer.Text().Font(), "Arial");
    EXPECT_EQ(layer.Data(), "1x3\r\nsecond\r\n");
}

TEST_F(PageEditor, PicturesAreAddedFadedCutPastedAndDeleted) {
    const QString folder = NewFolder();
    TLvxLayerImage& last =
        AddPictures('"' + Picture(folder + "a.png", kGreen) + "\" \"" + Picture(folder + "b.png", kBlue) + '"');
    ASSERT_EQ(Page().Layers().Count(), 2);
    EXPECT_EQ(last.Index(), 1);
    EXPECT_NEAR(last.LocationProp().X, 2, 0.02);
    Find<QSlider>("TrackBarImageAlpha").setValue(-100);
    EXPECT_EQ(PrintedAt({0.5, 0.5}), kGreen);

    EXPECT_FALSE(Find<QAction>("ItemPaste").isEnabled());
    Control().setFocus();
    QTest::keyClick(&Control(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Page().Layers().ValidCount(), 1);
    EXPECT_FALSE(Find("ButtonDeleteImage").isEnabled());
    QTest::keyClick(&Control(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Page().Layers().ValidCount(), 2);
    EXPECT_NEAR(View().GetActiveLayer()->Location().Left, last.Location().Left + 10, 0.01);
    EXPECT_EQ(Find<QSlider>("TrackBarImageAlpha").value(), -100);

    View().SelectLayer(Page().Layers().FindIs<TLvxLayer>(), true);
    Press("ButtonDeleteImage");
    EXPECT_EQ(Page().Layers().ValidCount(), 0);
}

TEST(MenuEditor, EachPageHasItsTabMusicAndGrid) {
    TPageEditor editor(TTemplateKind::DvdMenu);
    TLvxPage& first = CreateItem<TLvxPage>(editor.View());
    TLvxPage& second = CreateItem<TLvxPage>(editor.View());
    second.GridRect().SetEnable(true);
    editor.ShowLoadedPages();
    Show(editor);
    EXPECT_EQ(first.Data(), "(Нет музыки)\r\n1");

    auto& tabs = Child<QTabBar>(editor, "TabControlPages");
    EXPECT_EQ(tabs.tabText(1), "Страница меню 2");
    tabs.setCurrentIndex(1);
    TDialogScript dialogs;
    const QString music = PutFile(NewFolder() + "theme.mp3", "");
    dialogs.ExpectFileDialog(music);
    QTest::mouseDClick(&Child(editor, "EditMusicFile"), Qt::LeftButton);
    Child<QComboBox>(editor, "ComboBoxDuration").setCurrentText("2 минуты");
    EXPECT_EQ(second.Data(), music + "\r\n4");
    EXPECT_EQ(first.Data(), "(Нет музыки)\r\n1");

    auto& grid = Child<QAction>(editor, "ItemGrid");
    EXPECT_TRUE(grid.isChecked());
    grid.trigger();
    EXPECT_TRUE(first.GridRect().Enable());
    EXPECT_FALSE(second.GridRect().Enable() || grid.isChecked());
}

}  // namespace
}  // namespace vidomir::test
