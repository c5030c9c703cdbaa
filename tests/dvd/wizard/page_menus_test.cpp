#include "dvd/authoring/page_menus.h"

#include "dvd/authoring/dvd_builder.h"
#include "graphics/layers/layer_text.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

class PageMenus : public testing::Test {
protected:
    PageMenus() {
        View->Empty();
        View->Format().SetUnits(TLvxUnits::u_Px);
        View->Format().SetSize({720, 405});
    }

    TLvxPage& Page(int index) const {
        while (View->Pages().Count() <= index)
            CreateItem<TLvxPage>(*View);
        return *View->Pages().ItemsOf<TLvxPage>()[index];
    }

    template <typename T = TLvxLayerPolygon>
    T& AddLayer(int page, const QString& data) const {
        T& layer = CreateItem<T>(Page(page));
        layer.SetPosition({100, 104, 300, 204});
        layer.SetData(data);
        return layer;
    }

    QStringList Commands(int menu) const {
        QStringList commands;
        for (const TDVDButton& button : Builder.GetMenu(menu)->FDVDButtons)
            commands += GetButtonCommand(button);
        return commands;
    }

    QString Folder = NewFolder();
    TLvxPtr<TLvxView> View = Create<TLvxView>();
    TDVDBuilder Builder{{}};
};

TEST_F(PageMenus, ButtonsFollowThePageOntoEveryFrame) {
    AddLayer(0, "1x1\r\n\r\n");
    const struct {
        TDvdFrame Frame;
        int Top;
        int Bottom;
        int CornerTop;
    } cases[] = {
        {{false, false}, 142, 296, 148},
        {{true, false}, 119, 247, 123},
        {{false, true}, 179, 294, 183},
        {{true, true}, 149, 245, 153},
    };
    for (const auto& [frame, top, bottom, cornerTop] : cases) {
        const TDVDMenu menu = GetMenu(*View, 0, frame, Folder).value();
        EXPECT_EQ(QImage(menu.FBackgroundImage).size(), frame.Size());
        EXPECT_EQ(menu.FDVDButtons.at(0).FLocation, QRect(96, top, 208, bottom - top));
        EXPECT_EQ(menu.FDVDButtons.at(0).FCorners.P2, QPoint(300, cornerTop));
    }
}

TEST_F(PageMenus, ActionsBecomeCommandsAndTitles) {
    for (const char* data : {"", "0x1", "1x1\r\n\r\n", "1x1\r\n\r\n", "1x2", "2x1", "9x4"})
        AddLayer(0, data);
    AddLayer<TLvxLayerText>(1, "3x1");
    for (const char* data : {"4x1", "5x1", "6x1"})
        AddLayer(1, data);
    AddLayer(2, "1x1\r\n\r\n");
    Page(1).SetData("/music/song.mp3\r\n3");
    Page(2).SetData("\r\n6");
    SetDvdContent(Builder, View.get(), {}, Folder);

    EXPECT_THAT(Commands(0), ElementsAre("g0=0;jump title 1;", "g0=0;jump title 1;", "g0=0;jump title 2;",
                                         "g0=1;jump title 1;", "g0=0;jump title 1;"));
    EXPECT_THAT(Commands(1),
                ElementsAre("g0=0;jump menu 3;", "g0=0;jump menu 1;", "g0=0;jump menu 1;", "g0=0;jump menu 3;"));
    EXPECT_TRUE(Builder.GetMenu(1)->FDVDButtons[0].FUnderline);
    EXPECT_FALSE(Builder.GetMenu(1)->FDVDButtons[1].FUnderline);
    EXPECT_EQ(Builder.GetMenu(1)->FBackgroundMusic, "/music/song.mp3");
    for (const auto& [menu, duration] : {std::pair{0, 30'000}, {1, 60'000}, {2, 10'000}})
        EXPECT_EQ(Builder.GetMenu(menu)->FDuration, duration);
    ASSERT_EQ(Builder.CountTitles(), 2);
    EXPECT_EQ(Builder.GetTitle(1)->FMenu, 2);
}

TEST_F(PageMenus, CutAndHiddenLayersGiveNoButtonAndNoTitle) {
    AddLayer(0, "1x1\r\n\r\n").SetVisible(false);
    View->SelectLayer(&AddLayer(0, "1x1\r\n\r\n"), false);
    ASSERT_TRUE(View->Cut(TLvxViewClipboardMode::vcm_ActiveLayer));
    SetDvdContent(Builder, View.get(), {}, Folder);

    EXPECT_THAT(Commands(0), testing::IsEmpty());
    EXPECT_EQ(Builder.CountTitles(), 0);
}

}  // namespace
}  // namespace vidomir::test
