#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "tests/graphics/layers/page_fixture.h"

namespace vidomir::test {
namespace {

// A selected red layer at (100, 100, 300, 200).
class Editing : public TPageFixture {
protected:
    Editing() { Click({150, 130}); }

    void DragCorner(int corner, TFloatPoint by, Qt::KeyboardModifiers keys = {}) {
        Drag(FLayer.GetCornerPosition(corner), by, keys);
    }

    TLvxLayerBitmap& FLayer = Add<TLvxLayerBitmap>();
};

TEST_F(Editing, EveryHandleResizesFreelyOrInProportion) {
    struct TCase {
        TFloatRect Free;
        TFloatRect Proportional;
    };
    // For a pull of (20, 4), in the order of the corners.
    const TCase cases[] = {
        {{120, 104, 300, 200}, {120, 110, 300, 200}}, {{100, 104, 300, 200}, {104, 104, 296, 200}},
        {{100, 104, 320, 200}, {100, 90, 320, 200}},  {{120, 100, 300, 200}, {120, 105, 300, 195}},
        {{120, 104, 320, 204}, {120, 104, 320, 204}}, {{100, 100, 320, 200}, {100, 95, 320, 205}},
        {{120, 100, 300, 204}, {120, 100, 300, 190}}, {{100, 100, 300, 204}, {96, 100, 304, 204}},
        {{100, 100, 320, 204}, {100, 100, 320, 210}},
    };
    for (int corner = kTopLeft; corner <= kBottomRight; ++corner) {
        for (const bool prop : {false, true}) {
            FLayer.SetLocation({100, 100, 300, 200});
            FLayer.SetProp(prop);
            DragCorner(corner, {20, 4});
            EXPECT_THAT(FLayer.Position(), IsNear(prop ? cases[corner].Proportional : cases[corner].Free)) << corner;
        }
    }
}

TEST_F(Editing, CtrlInvertsTheProportionsAndALayerCannotVanish) {
    DragCorner(kBottomRight, {10, 0}, Qt::ControlModifier);
    EXPECT_THAT(FLayer.PositionSize(), IsNear(TFloatPoint{210, 105}));
    DragCorner(kMiddleLeft, {280, 0});
    EXPECT_THAT(FLayer.Position(), IsNear(TFloatRect{300, 100, 310, 205}));
}

TEST_F(Editing, ATurnSnapsToRightAnglesAndATurnedLayerResizesAlongItsOwnAxes) {
    const TFloatPoint center = FLayer.GetCornerPosition(kCenter);
    const TFloatPoint arm = FLayer.GetCornerPosition(kRotationPoint) - center;
    DragCorner(kRotationPoint, RotatePoint(arm, -87) - arm);
    EXPECT_EQ(FLayer.Angle(), 90);
    EXPECT_EQ(ShownAt(180, 70), kRed);
    EXPECT_EQ(ShownAt(280, 130), kWhite32);

    const TFloatPoint anchor = FLayer.GetCornerPosition(kMiddleLeft);
    DragCorner(kMiddleRight, {9, -30});
    EXPECT_THAT(FLayer.PositionSize(), IsNear(TFloatPoint{230, 100}));
    EXPECT_THAT(FLayer.GetCornerPosition(kMiddleLeft), IsNear(anchor));
}

TEST_F(Editing, OnlyAnUprightLayerSnapsToTheGrid) {
    Page().GridRect().SetEnable(true);
    Page().GridRect().SetCenter(false);
    DragCorner(kMiddleRight, {94, 0});
    EXPECT_THAT(FLayer.Position(), IsNear(TFloatRect{100, 100, 400, 200}));
    FLayer.SetAngle(180);
    DragCorner(kCenter, {4, 0});
    EXPECT_THAT(FLayer.Position(), IsNear(TFloatRect{104, 100, 404, 200}));
}

TEST_F(Editing, ASizingHandleShowsTheCursorOfItsDirectionOnTheScreen) {
    FView->GetCorner(HandleAt(kTopCenter)).Cursor = crSizeNS;
    FView->GetCorner(HandleAt(kTopLeft)).Cursor = crSizeNWSE;
    FView->GetCorner(HandleAt(kMiddleLeft)).Cursor = crSizeWE;
    for (const auto& [angle, cursor] : {std::pair{0.0f, crSizeNS}, {45, crSizeNWSE}, {90, crSizeWE}, {350, crSizeNS}}) {
        FLayer.SetAngle(angle);
        EXPECT_EQ(CursorAt(FLayer.GetCornerPosition(kTopCenter)), cursor) << angle;
    }
}

TEST_F(Editing, AHandleIsHitWhereItIsDrawnAtAnyZoom) {
    TLvxViewCorner& handle = FView->GetCorner(HandleAt(kBottomRight));
    handle.Cursor = crSizeNWSE;
    struct TCase {
        QSize Buffer;
        float PixelRatio;
        float Zoom;
        // Screen pixels beside the corner, down and to the right, where the handle reaches 5 pixels.
        float Off;
        bool Hit;
    };
    const TCase cases[] = {{{1200, 800}, 1, 2, 5, true},   {{1200, 800}, 1, 2, 7, false},
                           {{480, 320}, 1, 0.8f, 5, true}, {{480, 320}, 1, 0.8f, 6, false},
                           {{1200, 800}, 2, 2, 10, true},  {{1200, 800}, 2, 2, 11, false}};
    // A square of half side 5, then a picture 10 pixels wide.
    for (const bool picture : {false, true}) {
        if (picture) {
            handle.SetImageFileName(TwoColorPicture({10, 10}));
            handle.Style = TLvxViewCornerStyle::vcs_Image;
        }
        for (const auto& [buffer, ratio, zoom, off, hit] : cases) {
            FView->Resize(buffer.width(), buffer.height(), ratio);
            const TFloatPoint point = FLayer.GetCornerPosition(kBottomRight) * zoom + TFloatPoint{off, off};
            EXPECT_EQ(FView->HitTest(point, htf_Bitmap | htf_Corner) == crSizeNWSE, hit)
                << picture << " " << zoom << " " << off;
        }
    }
}

TEST_F(Editing, SelectedLayersMoveTogetherAsOneUndoStep) {
    auto& other = Add<TLvxLayerBitmap>({400, 50, 450, 100});
    Click({420, 70}, Qt::ShiftModifier);
    ExpectOneUndoStep("drag", [&] { Drag({420, 70}, {-30, 40}); });
    EXPECT_THAT(FLayer.Position(), IsNear(TFloatRect{70, 140, 270, 240}));
    EXPECT_THAT(other.Position(), IsNear(TFloatRect{370, 90, 420, 140}));

    other.SetDelete(true);
    EXPECT_EQ(FLayer.DragMode(), TLvxLayerDragMode::ldm_Transform);
    ExpectOneUndoStep("resize", [&] { DragCorner(kTopLeft, {20, 20}); });
    ExpectOneUndoStep("turn", [&] { DragCorner(kRotationPoint, {40, 0}); });
    ExpectOneUndoStep("resize when turned", [&] { DragCorner(kBottomRight, {20, 20}); });
}

TEST_F(Editing, ALayerIsHitByItsVisiblePixelsOrByItsTurnedRectangle) {
    FLayer.Free();
    auto& picture = Add<TLvxLayerPicture>();
    const auto hit = [&](TFloatPoint point) { return picture.HitTest(point * kZoom, htf_Bitmap) != crNone; };
    picture.Image().SetFileName(TwoColorPicture({200, 100}, 0x21FF0000, 0x20FF0000));
    EXPECT_TRUE(hit({204, 150}));
    EXPECT_FALSE(hit({205, 150}));
    EXPECT_TRUE(hit({96, 150}));
    EXPECT_FALSE(hit({95, 150}));

    picture.SetHitAlpha(false);
    EXPECT_TRUE(hit({200, 150}));
    picture.SetAngle(30);
    EXPECT_TRUE(hit({280, 100}));
    EXPECT_FALSE(hit({280, 190}));
}

TEST_F(Editing, ADragStretchesThePictureThatThereIsAndReadsTheFileOnlyAtItsEnd) {
    FLayer.Free();
    auto& picture = Add<TLvxLayerPicture>();
    picture.Image().SetFileName(TwoColorPicture({200, 100}));
    Click({150, 130});
    CursorAt({300, 200});
    FView->MouseDown(Qt::LeftButton, {}, {600, 400});
    QFile::remove(picture.Image().FileName());
    FView->MouseMove({}, {1000, 600});
    EXPECT_EQ(ShownAt(450, 270), kBlue);
    FView->MouseUp(Qt::LeftButton, {}, {1000, 600});
    EXPECT_EQ(ShownAt(450, 270), kWhite32);
}

}  // namespace
}  // namespace vidomir::test
