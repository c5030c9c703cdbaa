#include <QDir>

#include "graphics/storage/manager_folder.h"
#include "graphics/storage/packed.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "tests/fixtures/pixels.h"

namespace vidomir {
namespace {

using namespace test;

// A template is unpacked into a work folder beside a picture of its own and a red one that lies outside it.
class TemplatePictures : public testing::Test {
protected:
    TemplatePictures() {
        Manager.FolderTemp() = QStringList{Work};
        QFile::copy(TwoColorPicture({4, 4}, kRed, kRed), Outside);
    }
    ~TemplatePictures() override {
        Manager = {};
        QDir::setCurrent(StartFolder);
    }

    // One page for each name, with that picture for its background.
    QString Template(const QStringList& names) {
        QByteArray pages;
        for (const QString& name : names) {
            pages += R"(<TLvxPage><TLvxFill Mode="3"><TLvxPicture FileName=")" + name.toHtmlEscaped().toUtf8() +
                     R"("/></TLvxFill></TLvxPage>)";
        }
        const auto pack = Create<TLvxPacked>();
        pack->AddFile(PutFile(Root + "source/Project.xml",
                              "<TLvxView><TLvxPageCollection>" + pages + "</TLvxPageCollection></TLvxView>"),
                      "Project.xml");
        pack->AddFile(TwoColorPicture({4, 4}, kBlue, kBlue), "own.png");
        const QString fileName = NewFolder() + "t.zemt";
        EXPECT_TRUE(pack->Pack(fileName));
        return fileName;
    }

    bool Open(const QString& fileName) {
        const auto pack = Create<TLvxPacked>();
        return pack->UnPack(fileName, Work) && View->Load(Work + "Project.xml", pack.get());
    }

    TColor32 ShownBy(TLvxPage& page) {
        View->SelectPage(&page, false);
        TBitmap32 picture = Surface(0, 0);
        page.Print(picture);
        return picture.Pixel(50, 50);
    }

    TLvxManagerFolder& Manager = ManagerFolder();
    const QString StartFolder = QDir::currentPath();
    const QString Root = NewFolder();
    const QString Work = Root + "work/";
    const QString Outside = Root + "outside.png";
    TLvxPtr<TLvxView> View = Create<TLvxView>();
};

TEST_F(TemplatePictures, AreOnlyThoseInsideTheTemplate) {
    QString share = "\\\\" + Outside.mid(1);
    share.replace('/', '\\');
    const QStringList outsideNames{"..\\outside.png", "..\\work\\..\\outside.png", Outside, share, "outside.png"};
    // A name that is found nowhere else would be looked for here.
    QDir::setCurrent(Root);

    ASSERT_TRUE(Open(Template(QStringList{"own.png"} + outsideNames)));
    const std::vector<TLvxPage*> pages = View->Pages().ItemsOf<TLvxPage>();
    ASSERT_EQ(pages.size(), static_cast<size_t>(outsideNames.size()) + 1);
    EXPECT_EQ(pages[0]->Fill().Picture().FileName(), Work + "own.png");
    EXPECT_EQ(ShownBy(*pages[0]), kBlue);
    for (size_t i = 1; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->Fill().Picture().FileName(), "") << outsideNames[i - 1];
        EXPECT_NE(ShownBy(*pages[i]), kRed) << outsideNames[i - 1];
    }

    // Saved again, the template takes only its own picture along, and opens.
    const auto pack = Create<TLvxPacked>();
    ASSERT_TRUE(View->Save(Root + "again/Project.xml", pack.get()));
    EXPECT_EQ(pack->Count(), 2);
    const QString again = Root + "again.zemt";
    ASSERT_TRUE(pack->Pack(again));
    QDir(Work).removeRecursively();
    ASSERT_TRUE(Open(again));
    EXPECT_EQ(ShownBy(*View->Pages().FindIs<TLvxPage>()), kBlue);
}

TEST_F(TemplatePictures, AnyNameStillResolvesInADocumentOfItsOwn) {
    const QString document = PutFile(
        Root + "alone.xml", R"(<TLvxView><TLvxPageCollection><TLvxPage>
        <TLvxFill Mode="3"><TLvxPicture FileName=")" +
                                Outside.toUtf8() + R"("/></TLvxFill></TLvxPage></TLvxPageCollection></TLvxView>)");
    ASSERT_TRUE(View->Load(document));
    EXPECT_EQ(View->Pages().FindIs<TLvxPage>()->Fill().Picture().FileName(), Outside);
}

}  // namespace
}  // namespace vidomir
