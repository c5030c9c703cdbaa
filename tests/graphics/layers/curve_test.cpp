#include "graphics/layers/layer_curve.h"
#include "graphics/paint/effects.h"
#include "tests/graphics/layers/page_fixture.h"

namespace vidomir::test {
namespace {

constexpr TColor32 kOlive = 0xFF7F7F00;

// A zigzag of five points, six units thick.
class Curve : public TPageFixture {
protected:
    Curve() {
        ReadXml(FCurve, R"(<TLvxLayerCurve><Cluster>100;100;150;200;200;100;250;200;300;100</Cluster>
            <TLvxStrokePolygon Width="6" Solid="$FF7F7F00"/></TLvxLayerCurve>)");
    }

    TFloatPoint Point(int index) const { return FloatPoint(FCurve.Polygon().Contours[0].at(index)); }

    TLvxLayerCurve& FCurve = CreateItem<TLvxLayerCurve>(Page());
};

TEST_F(Curve, ItsPointsAndItsClientCarryEachOtherAlong) {
    EXPECT_THAT(FCurve.Client(), IsNear(TFloatRect{100, 100, 300, 200}));
    EXPECT_EQ(ShownAt(125, 150), kOlive);
    EXPECT_EQ(ShownAt(200, 150), kWhite32);

    FCurve.SetClient({110, 100, 510, 200});
    EXPECT_THAT(Point(1), IsNear(TFloatPoint{210, 200}));
    FCurve.MovePoints(TLvxLayerCurve::kAllClusters, {0, 5});
    FCurve.Fill().SetWidth(30);
    EXPECT_THAT(FCurve.Client(), IsNear(TFloatRect{110, 105, 510, 205}));
    EXPECT_THAT(Point(4), IsNear(TFloatPoint{510, 105}));
}

TEST_F(Curve, ItsEffectsHaveRoomAroundIt) {
    const TFloatRect location = FCurve.Location();
    // A stored layer has the effects that its document names.
    auto& shadow = CreateItem<TLvxEffectShadow>(FCurve.Effects());
    shadow.SetColor(0xFF0000FF);
    shadow.SetSmooth(2);
    shadow.SetOffset({8, 8});
    shadow.SetEnable(true);
    auto& reflection = CreateItem<TLvxEffectReflect>(FCurve.Effects());
    reflection.SetDepth(50);
    reflection.SetEnable(true);

    EXPECT_EQ(FCurve.Location(), location);
    EXPECT_EQ(FCurve.Border(), FCurve.Effects().CalcBorder());
    EXPECT_GT(FCurve.Border().Right, 8);
    EXPECT_GT(FCurve.Border().Bottom, 50);
    // The shadow beyond the line's own room on the right, and the mirror below it.
    const TBitmap32 screen = FView->Screen();
    const auto count = [&](QRect area, const std::function<bool(TColor32)>& test) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                found += test(screen.Pixel(Round(x * kZoom), Round(y * kZoom)));
        }
        return found;
    };
    const QRect right(Round(location.Right) + 1, Round(location.Top), 8, Round(location.Height()));
    EXPECT_GT(count(right, [](TColor32 pixel) { return qBlue(pixel) > 128 && qRed(pixel) < 128; }), 10);
    const QRect below(Round(location.Left), Round(location.Bottom) + 1, Round(location.Width()), 40);
    EXPECT_GT(count(below, [](TColor32 pixel) { return qGreen(pixel) > 64 && qBlue(pixel) < 128; }), 50);
}

TEST_F(Curve, ABezierPointTakesItsControlPointsAlong) {
    FCurve.SetMode(TLvxLayerCurveMode::lcm_CubicBezier);
    EXPECT_EQ(ShownAt(150, 198), kWhite32);
    EXPECT_EQ(ShownAt(175, 150), kOlive);

    FCurve.MovePoint(0, 3, {255, 205});
    FCurve.MovePoint(0, 1, {150, 190});
    FCurve.MovePoint(0, 99, {});
    EXPECT_THAT(Point(0), IsNear(TFloatPoint{100, 100}));
    EXPECT_THAT(Point(2), IsNear(TFloatPoint{205, 105}));
    EXPECT_THAT(Point(4), IsNear(TFloatPoint{305, 105}));
}

TEST_F(Curve, TheMouseDragsAVertexOrTheWholeLineAndUndoPutsItBack) {
    Click({200, 150});
    EXPECT_EQ(FCurve.DragMode(), TLvxLayerDragMode::ldm_None);
    Click({125, 150});

    ExpectOneUndoStep("vertex", [&] { Drag({150, 200}, {0, 60}); });
    EXPECT_THAT(Point(1), IsNear(TFloatPoint{150, 260}));
    EXPECT_THAT(FCurve.Client(), IsNear(TFloatRect{100, 100, 300, 260}));
    ExpectOneUndoStep("line", [&] { Drag({225, 150}, {40, 0}); });
    EXPECT_THAT(Point(0), IsNear(TFloatPoint{140, 100}));
    ExpectOneUndoStep("cluster", [&] { FCurve.MovePoints(0, {0, 30}); });
    ExpectOneUndoStep("mode", [&] { FCurve.SetMode(TLvxLayerCurveMode::lcm_CubicSpline); });
}

TEST_F(Curve, AVertexIsHitWhereItsHandleIsDrawnAtAnyZoom) {
    Click({125, 150});
    FView->GetCorner(kVertexHandle).Cursor = crCross;
    // Above the top vertex, where the handle is drawn 5 pixels high.
    for (const auto& [width, zoom, above, hit] : {std::tuple{1200, 2.0f, 5.0f, true},
                                                  {1200, 2.0f, 7.0f, false},
                                                  {480, 0.8f, 5.0f, true},
                                                  {480, 0.8f, 6.0f, false}}) {
        FView->Resize(width, width * 2 / 3);
        const TFloatPoint point = Point(2) * zoom - TFloatPoint{0, above};
        EXPECT_EQ(FView->HitTest(point, htf_Bitmap | htf_Corner) == crCross, hit) << zoom << " " << above;
    }
}

TEST_F(Curve, ClustersAreStoredAsNumbersAndAnOddCountGivesAnEmptyOne) {
    ASSERT_TRUE(ReadXml(FCurve, R"(<TLvxLayerCurve Margin.X1="6" Margin.Y1="6" Margin.X2="6" Margin.Y2="6">
        <Cluster>1;2;3</Cluster><Cluster>10,5;20.25;x;40</Cluster></TLvxLayerCurve>)"));
    EXPECT_TRUE(FCurve.Polygon().Contours.at(0).empty());
    EXPECT_THAT(XmlOf(FCurve), testing::HasSubstr("<Cluster>10.5;20.25;0;40</Cluster>"));
}

}  // namespace
}  // namespace vidomir::test
