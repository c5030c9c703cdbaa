#include "graphics/ui/project_view.h"

#include <QMenu>
#include <QWindow>

#include "graphics/layers/layer_bitmap.h"
#include "graphics/view/page.h"
#include "tests/support/ui/user.h"

namespace vidomir {
namespace {

using namespace test;

// The page is shown at its own size, so the control's coordinates are the page's at any display scale.
class ProjectView : public testing::Test {
protected:
    ProjectView() {
        Control.View().Format().SetSize({400, 300});
        Control.View().Empty();
        Control.GetActivePage()->SetBorder({});
        Layer = &CreateItem<TLvxLayerBitmap>(*Control.GetActivePage());
        Layer->SetLocation({100, 100, 200, 160});
        Control.resize(400, 300);
        Show(Control);
    }

    Qt::CursorShape CursorAt(QPoint place) {
        Control.ApplyCursor(place);
        return Control.cursor().shape();
    }
    QRgb ShownAt(QPoint place) { return Control.grab().toImage().pixel(place * Control.devicePixelRatio()); }

    TLvxProjectView Control;
    TLvxLayer* Layer = nullptr;
};

TEST_F(ProjectView, TheMouseSelectsAndDragsAndTheCursorFollows) {
    EXPECT_EQ(Control.View().Buffer().Size(), QSize(400, 300) * Control.devicePixelRatio());
    EXPECT_EQ(CursorAt({20, 20}), Qt::ArrowCursor);
    EXPECT_EQ(CursorAt({120, 120}), Qt::CrossCursor);
    QTest::mouseClick(&Control, Qt::LeftButton, {}, {120, 120});
    ASSERT_EQ(Control.GetActiveLayer(), Layer);
    EXPECT_EQ(CursorAt({200, 160}), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorAt({150, 65}), Qt::PointingHandCursor);
    EXPECT_EQ(ShownAt({203, 163}), Control.View().GetCorner(9).FillColor);

    Drag(Control, {200, 160}, {300, 260});
    EXPECT_EQ(Layer->Location(), (TFloatRect{100, 100, 300, 260}));
    EXPECT_EQ(ShownAt({280, 240}), 0xFFFF0000);
    EXPECT_EQ(ShownAt({320, 240}), kWhite32);
}

TEST_F(ProjectView, ARightClickSelectsBeforeTheMenuOpensAndLeavesNoButtonHeld) {
    QMenu menu;
    menu.addAction("Item");
    Control.SetPopupMenu(&menu);
    QTest::mouseClick(Control.windowHandle(), Qt::RightButton, {}, {120, 120});
    ASSERT_TRUE(WaitUntil([&] { return menu.isVisible(); }));
    EXPECT_EQ(Control.GetActiveLayer(), Layer);
    menu.close();
    EXPECT_EQ(CursorAt({20, 20}), Qt::ArrowCursor);
}

TEST_F(ProjectView, AClickTakesTheFocusOnlyWithAutoFocus) {
    const TLvxProjectViewOptions initial = Control.Options();
    for (const bool autoFocus : {false, true}) {
        Control.SetOptions(autoFocus ? initial : pvo_WantArrowKeys);
        Control.clearFocus();
        QTest::mouseClick(Control.windowHandle(), Qt::LeftButton, {}, {20, 20});
        EXPECT_EQ(Control.hasFocus(), autoFocus);
    }
}

}  // namespace
}  // namespace vidomir
