#include "dvd/templates/template_library.h"

#include <QDir>

#include "dvd/templates/page_picture.h"
#include "dvd/templates/wizard_data.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/storage/packed.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/system/files.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;
using testing::ElementsAre;

QImage Filled(QRgb color) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

QStringList Actions(const TLvxPage& page) {
    QStringList actions;
    for (const TLvxLayer* layer : page.Layers().ItemsOf<TLvxLayer>())
        actions << DataLines(*layer).value(0);
    return actions;
}

class TemplateLibrary : public testing::Test {
protected:
    TemplateLibrary() {
        View->Format().SetSize({720, 408});
        View->Empty();
        View->GetActivePage()->SetBorder({});
    }

    template <typename TLayer = TLvxLayerText>
    TLayer& Add(const QString& data) {
        auto& layer = CreateItem<TLayer>(*View->GetActivePage());
        layer.SetData(data);
        return layer;
    }
    void NextPage() { CreateItem<TLvxPage>(*View).SetVisible(true); }
    void SaveAndLoad(const TTemplateSubject& subject = {}) {
        ASSERT_EQ(Library->SaveTemplateFile(*View, File), "");
        ASSERT_EQ(Library->LoadTemplate(*View, File, subject), "");
    }
    QString LoadPacked(const QString& name, const QByteArray& content) {
        const auto pack = Create<TLvxPacked>();
        pack->AddFile(PutFile(NewFolder() + "content", content), name);
        EXPECT_TRUE(pack->Pack(File));
        return Library->LoadTemplate(*View, File);
    }

    std::optional<TTemplateLibrary> Library{TTemplateKind::DvdMenu};
    TLvxPtr<TLvxView> View = Create<TLvxView>();
    const QString Folder = NewFolder();
    const QString File = Folder + "menu.zemt";
};

TEST_F(TemplateLibrary, ADvdTemplateKeepsOnlyWhatLeadsToItsOneTitle) {
    for (const char* action : {"3x1", "4x1", "5x1", "6x1", "1x2"})
        Add(action);
    Add("1x1").SetVisible(false);
    View->GetActivePage()->SetData("music.mp3\r\n3");
    NextPage();
    for (const char* action : {"1x1", "2x1", "3x1", "4x1", "6x1"})
        Add(action);
    NextPage();
    SaveAndLoad();

    const std::vector<TLvxPage*> pages = View->Pages().ItemsOf<TLvxPage>();
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_THAT(View->ActivePages().Items(), ElementsAre(pages[0]));
    EXPECT_EQ(pages[0]->Data(), "");
    EXPECT_THAT(Actions(*pages[0]), ElementsAre("3x1", "6x1", "1x1"));
    EXPECT_THAT(Actions(*pages[1]), ElementsAre("1x1", "2x1", "4x1"));
}

TEST_F(TemplateLibrary, TitleButtonsShowTheProject) {
    Add("1x1");
    Add<TLvxLayerPicture>("1x1");
    for (const auto& [name, caption] : {std::pair{"Урок №12", "Урок №12"}, {"Урок №123", "Урок №12..."}}) {
        SaveAndLoad({name, Filled(0xFF00FF00)});
        EXPECT_EQ(View->GetActivePage()->Layers().FindIs<TLvxLayerText>()->Text().Text(), caption);
    }
    EXPECT_EQ(RenderPage(*View->GetActivePage()).Pixel(50, 50), 0xFF00FF00);
}

TEST_F(TemplateLibrary, APictureTravelsInsideTheTemplateAndTheWorkFolderGoes) {
    const QString picture = Folder + "photo.png";
    Filled(0xFF0000FF).save(picture);
    Add<TLvxLayerPicture>("").Image().SetFileName(picture);
    ASSERT_EQ(Library->SaveTemplate(*View, "Мой"), "");
    const QString work = Library->WorkFolder();
    QFile::remove(picture);
    Library.reset();
    EXPECT_FALSE(FolderExists(work));

    Library.emplace(TTemplateKind::DvdMenu);
    const QString preview = Library->Previews().last();
    EXPECT_EQ(QImage(preview).size(), QSize(320, 181));
    ASSERT_EQ(Library->LoadTemplate(*View, TTemplateLibrary::TemplateOf(preview)), "");
    EXPECT_EQ(RenderPage(*View->GetActivePage()).Pixel(50, 50), 0xFF0000FF);
    EXPECT_TRUE(Library->DeleteTemplate(preview));
    EXPECT_THAT(FolderEntries(FolderOf(preview)), testing::IsEmpty());
}

TEST_F(TemplateLibrary, ABadTemplateGivesItsErrorAndLeavesAnEmptyPage) {
    const QString unreadable = "Ошибка открытия описания шаблона";
    const auto pageWith = [](const QByteArray& attributes) {
        return "<TLvxView><TLvxPageCollection><TLvxPage " + attributes + "/></TLvxPageCollection></TLvxView>";
    };
    EXPECT_EQ(Library->LoadTemplate(*View, File), "Файл не найден");
    EXPECT_EQ(Library->LoadTemplate(*View, PutFile(File, "junk")), "Ошибка распаковки файла шаблона");
    EXPECT_EQ(LoadPacked("..\\Project.xml", pageWith("")), "Ошибка распаковки файла шаблона");
    EXPECT_EQ(LoadPacked("Project.xml", pageWith("")), "");
    EXPECT_EQ(LoadPacked("Other.xml", pageWith("")), unreadable) << "the previous document must not stand in";
    EXPECT_EQ(LoadPacked("Project.xml", "<TLvxView/>"), unreadable);
    for (const char* size : {R"(Location.X2="0")", R"(Location.Y2="1e9")", R"(Border.X1="9000")"})
        EXPECT_EQ(LoadPacked("Project.xml", pageWith(size)), unreadable) << size;
    EXPECT_EQ(View->GetActivePage()->Position(), (TFloatRect{0, 0, 720, 408}));
}

TEST_F(TemplateLibrary, AFailedSaveKeepsTheOldTemplate) {
    for (const char* name : {"", " ", "../up", "a\\b", ".hidden"})
        EXPECT_NE(Library->SaveTemplate(*View, name), "") << name;

    PutFile(File, "old");
    QDir().mkdir(Folder + "menu.jpg");
    EXPECT_EQ(Library->SaveTemplateFile(*View, File), "Ошибка сохранения превью шаблона");
    EXPECT_EQ(FileContent(File), "old");
    EXPECT_THAT(FolderEntries(Folder), ElementsAre("menu.jpg", "menu.zemt"));
}

TEST_F(TemplateLibrary, ANarrowFrameCentresThePageIn540Lines) {
    Add<TLvxLayerBitmap>("").SetLocation({0, 0, 720, 102});
    TLvxPage& page = *View->GetActivePage();
    const auto redRows = [&](TDvdFrame frame) {
        const TBitmap32 picture = RenderPage(page, frame);
        EXPECT_EQ(picture.Size(), frame.Size());
        std::vector<int> rows;
        for (int y = 0; y < picture.Height(); ++y) {
            if (qGreen(picture.Pixel(360, y)) < 128)
                rows.push_back(y);
        }
        return std::pair{rows.at(0), rows.back() + 1};
    };
    EXPECT_EQ(redRows({.Narrow = true}), std::pair(70, 179));
    EXPECT_EQ(redRows({.Ntsc = true}), std::pair(0, 120));
}

}  // namespace
}  // namespace vidomir
