#include "platform/raster/curves.h"
#include "platform/raster/drawing.h"
#include "platform/raster/shadows.h"
#include "platform/raster/thick_lines.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

TContour Line(std::initializer_list<QPointF> points) {
    TContour contour;
    for (const QPointF point : points)
        contour.push_back(FixedPoint(point));
    return contour;
}

TEST(Dashes, FollowTheLineAroundCornersAndAlongTheClosingSide) {
    const TPolygon32 straight{.Contours = {Line({{0, 0}, {30, 0}})}, .Closed = false};
    EXPECT_THAT(CutIntoDashes(straight, 8, 3).Contours,
                ElementsAre(Line({{0, 0}, {8, 0}}), Line({{11, 0}, {19, 0}}), Line({{22, 0}, {30, 0}})));

    const TPolygon32 square{.Contours = {Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}})}};
    EXPECT_THAT(CutIntoDashes(square, 10, 6).Contours,
                ElementsAre(Line({{0, 0}, {10, 0}}), Line({{10, 6}, {10, 10}, {4, 10}}), Line({{0, 8}, {0, 0}})));

    EXPECT_TRUE(CutIntoDashes(square, 0, 3).Contours.empty());
    EXPECT_LE(CutIntoDashes(square, 1e-9f, 1e-9f).Contours.size(), 50'000u);
}

TEST(Curves, PassThroughTheirPointsAndStayInsideTheirBox) {
    const TContour points = Line({{0, 50}, {10, 0}, {90, 2}, {100, 50}, {110, 100}, {190, 60}, {200, 50}});
    for (const auto& [curve, step] :
         {std::pair{&CubicBezier, 3u}, {&QuadraticBezier, 2u}, {&CubicSpline, 1u}, {&QuadraticSpline, 6u}}) {
        const TPolygon32 flat{.Contours = {curve(points)}};
        EXPECT_GT(flat.Contours[0].size(), 30u);
        EXPECT_EQ(flat.Bounds().United({0, 0, 200, 100}), (TFloatRect{0, 0, 200, 100}));
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(std::ranges::count(flat.Contours[0], points[i]) > 0, i % step == 0) << step << ' ' << i;
    }
}

TEST(Shapes, SoftEdgesKeepTheirColourOnATransparentBitmap) {
    TBitmap32 white = Surface(20, 20);
    white.Clear(kWhite32);
    QPainterPath disc;
    disc.addEllipse(2, 2, 16, 16);
    TBitmap32 filled = Surface(20, 20);
    FillPath(filled, disc, white);
    TBitmap32 turned = Surface(20, 20);
    DrawTransformed(turned, filled, RotationAbout({10, 10}, 33));

    for (const TBitmap32& bitmap : {filled, turned}) {
        int soft = 0;
        for (const TColor32 pixel : std::span(bitmap.ScanLine(0), 400)) {
            soft += qAlpha(pixel) > 0 && qAlpha(pixel) < 255;
            EXPECT_TRUE(qAlpha(pixel) == 0 || qGray(pixel) >= 254);
        }
        EXPECT_GT(soft, 40);
    }
}

TEST(Shapes, BlendingARowMatchesBlendingItsPixelsOneByOne) {
    TBitmap32 source = Surface(259, 1);
    for (int x = 0; x < source.Width(); ++x)
        source.SetPixel(x, 0, qRgba(x * 7, x * 13, 255 - x, x));
    for (const int masterAlpha : {255, 100}) {
        source.SetMasterAlpha(masterAlpha);
        TBitmap32 whole(259, 1, 0xFF3090E0);
        whole.SetPixel(77, 0, 0x403090E0);
        TBitmap32 single = whole;
        whole.Draw(0, 0, source);
        for (int x = 0; x < source.Width(); ++x) {
            single.SetClipRect({x, 0, 1, 1});
            single.Draw(0, 0, source);
        }
        EXPECT_EQ(whole.Image(), single.Image());
    }
}

TEST(Shadows, AGrownBitmapKeepsItsProportionsAndStaysBounded) {
    TBitmap32 bitmap(200, 50, kRed);
    AddSoftShadowAround(bitmap, {.Offset = {10, 10}, .Radius = 8});
    EXPECT_EQ(bitmap.Size(), QSize(272, 68));

    TBitmap32 thread(10'000, 2, kRed);
    AddSoftShadowAround(thread, {.Offset = {10'000, 10'000}, .Radius = 10'000});
    EXPECT_LE(PixelCount(thread.Size()), 4'200'000);
}

}  // namespace
}  // namespace vidomir::test
