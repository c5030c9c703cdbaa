#include "graphics/paint/graphic_geometry.h"
#include "graphics/paint/graphic_list.h"
#include "tests/fixtures/documents.h"

namespace vidomir::test {
namespace {

TEST(Geometry, PositionAndClientFollowFromTheLocation) {
    const auto graphic = Create<TLvxGraphic2>();
    graphic->SetBorder({5, 5, 5, -5});
    graphic->SetMargin({1, 2, 3, 4});
    EXPECT_EQ(graphic->Position(), (TFloatRect{-5, -5, 105, 100}));
    EXPECT_EQ(graphic->Client(), (TFloatRect{1, 2, 97, 96}));

    graphic->SetClientWidth(20000);
    graphic->SetPositionHeight(55);
    EXPECT_EQ(graphic->Location(), (TFloatRect{0, 0, 10000, 50}));
    graphic->SetBorderEnable(false);
    EXPECT_EQ(graphic->Position(), graphic->Location());
}

TEST(Geometry, ScaleAndViewportComeFromTheOwnerExceptInPrint) {
    bool printing = false;
    const auto root = Create<TLvxGraphic>();
    root->OnGetDesign = [](const TLvxGraphic&, float& scale) { scale = 2; };
    root->OnGetViewport = [](const TLvxGraphic&, TLvxViewport& viewport) { viewport = {{10, 20}, {5, 4}}; };
    root->OnGetPrintMode = [&](const TLvxGraphic&, bool& mode) { mode = printing; };
    const auto list = Create<TLvxGraphicList>(root.get());
    auto& graphic = CreateItem<TLvxGraphic1>(*list);

    graphic.SetLocationWidth(100);
    EXPECT_EQ(graphic.LocationWidth(), 100);
    EXPECT_EQ(graphic.ViewToScreen(TFloatPoint{1, 1}), (TFloatPoint{15, 24}));
    EXPECT_EQ(graphic.ViewToScreen(TFloatPoint{1, 2}, true), (TFloatPoint{14, 18}));
    EXPECT_EQ(graphic.ScreenToView(TFloatRect{15, 24, 20, 28}), (TFloatRect{1, 1, 2, 2}));
    printing = true;
    EXPECT_EQ(graphic.LocationWidth(), 50);
    EXPECT_EQ(graphic.ViewToScreen(7.0f), 7);
}

TEST(Geometry, TurnsCounterClockwiseAboutTheCentreOrTheAlignedCorner) {
    const auto graphic = Create<TLvxGraphic3>();
    graphic->SetLocation({0, 0, 200, 100});
    graphic->SetAngle(-270);
    EXPECT_EQ(graphic->Angle(), 90);
    EXPECT_THAT(graphic->GetCornerPosition(kMiddleRight), IsNear(TFloatPoint{100, -50}));
    EXPECT_THAT(graphic->GetCornerPosition(kRotationPoint), IsNear(TFloatPoint{15, 50}));
    EXPECT_THAT(graphic->BoundPosition(), IsNear(TFloatRect{50, -50, 150, 150}));

    graphic->SetCornerAlign(kBottomRight);
    graphic->SetAngle(20);
    graphic->SetLocationWidth(60);
    graphic->SetBorder(TFloatRect::Uniform(7));
    EXPECT_THAT(graphic->GetCornerPosition(kBottomRight), IsNear(TFloatPoint{150, -50}));
}

// Answers a hit test for one part only, and writes down the mouse events that reach it.
class TProbe : public TLvxGraphic {
    LVX_CLASS(TProbe, TLvxGraphic);

public:
    TCursor HitTest(TFloatPoint, TLvxHitTestFlag flag) override { return flag & Part ? crHandPoint : crNone; }
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, TFloatPoint) override { Events += "down "; }
    void MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, TFloatPoint) override { Events += "up "; }
    void MouseClick(Qt::MouseButton, Qt::KeyboardModifiers, TFloatPoint) override { Events += "click "; }
    void MouseMove(Qt::KeyboardModifiers, TFloatPoint) override { Events += "move "; }

    TLvxHitTestOption Part = htf_Bitmap;
    QString Events;
};

TEST(GraphicList, GivesTheMouseToAHandleBeforeABodyAndKeepsItThereDuringAPress) {
    const auto list = Create<TLvxGraphicList>();
    auto& back = CreateItem<TProbe>(*list);
    auto& front = CreateItem<TProbe>(*list);
    CreateItem<TProbe>(*list).SetVisible(false);
    list->HitTest({});
    EXPECT_EQ(list->Active(), &front);

    list->MouseMove({}, {});
    list->MouseDown(Qt::LeftButton, {}, {});
    back.Part = htf_Corner;
    list->HitTest({});
    list->MouseMove({}, {});
    list->MouseUp(Qt::LeftButton, {}, {});
    EXPECT_EQ(front.Events, "down move up click ");

    list->HitTest({});
    EXPECT_EQ(list->Active(), &back);
    back.Free();
    EXPECT_EQ(list->Active(), nullptr);
}

}  // namespace
}  // namespace vidomir::test
