#include "graphics/paint/fill.h"

#include "tests/fixtures/documents.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {
namespace {

using enum TLvxGradientStyle;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TBitmap32 Drawn(const TLvxGradientData& gradient, int side = 256) {
    TBitmap32 buffer = Surface(side, side);
    gradient.Draw(buffer);
    return buffer;
}

TEST(Gradient, EveryStyleRunsBetweenItsOwnPlaces) {
    struct TCase {
        TLvxGradientStyle Style;
        // In halves of the buffer's side.
        QPoint First;
        QPoint Last;
    };
    const TCase cases[kGradientStyleCount] = {
        {gsRadialC, {1, 1}, {0, 0}},    {gsRadialT, {1, 0}, {2, 2}},    {gsRadialB, {1, 2}, {0, 0}},
        {gsRadialL, {0, 1}, {2, 0}},    {gsRadialR, {2, 1}, {0, 2}},    {gsRadialTL, {0, 0}, {2, 2}},
        {gsRadialTR, {2, 0}, {0, 2}},   {gsRadialBL, {0, 2}, {2, 0}},   {gsRadialBR, {2, 2}, {0, 0}},
        {gsLinearH, {0, 2}, {2, 1}},    {gsLinearV, {2, 0}, {1, 2}},    {gsReflectedH, {0, 1}, {1, 0}},
        {gsReflectedV, {1, 0}, {2, 1}}, {gsDiagonalLF, {0, 0}, {2, 2}}, {gsDiagonalLB, {2, 0}, {0, 2}},
        {gsDiagonalRF, {2, 0}, {2, 2}}, {gsDiagonalRB, {2, 2}, {0, 2}}, {gsArrowL, {2, 1}, {0, 0}},
        {gsArrowR, {0, 1}, {2, 2}},     {gsArrowU, {1, 2}, {2, 0}},     {gsArrowD, {1, 0}, {0, 2}},
        {gsDiamond, {1, 1}, {2, 0}},    {gsButterfly, {0, 1}, {1, 2}},
    };
    const auto gradient = Create<TLvxGradient>();
    gradient->SetColors({kRed, kBlue});
    for (const auto& [style, first, last] : cases) {
        gradient->SetStyle(style);
        const TBitmap32 buffer = Drawn(*gradient);
        const auto at = [&](QPoint place) { return buffer.Pixel(place.x() * 255 / 2, place.y() * 255 / 2); };
        EXPECT_THAT(at(first), IsAbout(kRed)) << static_cast<int>(style);
        EXPECT_THAT(at(last), IsAbout(kBlue)) << static_cast<int>(style);
    }
}

TEST(Gradient, ShiftReverseAndAngleRearrangeTheStops) {
    const auto gradient = Create<TLvxGradient>();
    gradient->AddColor(255, 0, 0);
    EXPECT_TRUE(InkBounds(Drawn(*gradient)).isEmpty());

    gradient->SetColors({kRed, kGreen, kBlue});
    gradient->SetShift(2);
    EXPECT_EQ(Drawn(*gradient).Pixel(32, 0), 0xFF7F7F00);
    EXPECT_EQ(Drawn(*gradient).Pixel(128, 0), kBlue);
    gradient->SetShift(1);
    gradient->SetReverse(true);
    EXPECT_EQ(Drawn(*gradient).Pixel(0, 0), kBlue);

    gradient->SetAngle(90);
    EXPECT_THAT(Drawn(*gradient).Pixel(0, 255), IsAbout(kBlue));
    gradient->SetAngle(45);
    const TBitmap32 turned = Drawn(*gradient);
    EXPECT_FALSE(std::ranges::any_of(std::span(turned.ScanLine(0), 256 * 256), [](QRgb c) { return qAlpha(c) < 255; }));
    EXPECT_THAT(turned.Pixel(0, 255), IsAbout(kBlue));
}

TEST(Gradient, StoresItsStopsAsTextAndTakesThemFromAFile) {
    const QString file = NewFolder() + "sunset.xml";
    const auto saved = Create<TLvxGradient>();
    saved->SetColors({kRed, kGreen, kBlue});
    saved->SetStyle(gsDiamond);
    EXPECT_THAT(XmlOf(*saved), HasSubstr(R"(<TLvxGradient Style="21">$FFFF0000;$FF00FF00;$FF0000FF<)"));
    ASSERT_TRUE(saved->Save(file));

    const auto named = Create<TLvxGradient>();
    named->SetFileName(file);
    EXPECT_EQ(named->Style(), gsDiamond);
    named->RemoveColor(1);
    ASSERT_TRUE(named->Save({}));
    ASSERT_TRUE(saved->Load(file));
    EXPECT_THAT(saved->Colors(), ElementsAre(kRed, kBlue));

    EXPECT_TRUE(ReadXml(*named, R"(<TLvxGradient FileName="lost.xml">$FF000000;$FFFFFFFF</TLvxGradient>)"));
    EXPECT_TRUE(named->Colors().empty());
    EXPECT_FALSE(ReadXml(*named, "<TLvxGradient>$FF000000;white</TLvxGradient>"));
}

TEST(Gradient, AFileThatLeadsBackToItselfFailsToLoad) {
    const QString folder = NewFolder();
    const auto link = [&](const QString& from, const QString& to) {
        const QString target = (folder + to).toHtmlEscaped();
        return PutFile(folder + from, ("<TLvxGradient FileName=\"" + target + "\">1;2</TLvxGradient>").toUtf8());
    };
    PutFile(folder + "end", "<TLvxGradient>3;4</TLvxGradient>");
    const auto gradient = Create<TLvxGradient>();
    EXPECT_TRUE(gradient->Load(link("chain", "end")));
    EXPECT_THAT(gradient->Colors(), ElementsAre(3, 4));

    link("b", "a");
    for (const QString& file : {link("self", "self"), link("a", "b")}) {
        EXPECT_FALSE(gradient->Load(file));
        EXPECT_TRUE(gradient->Colors().empty());
    }
}

TPolygon32 Square() {
    TPolygon32 square;
    square.Contours = {{FixedPoint(QPointF(10, 10)), FixedPoint(QPointF(40, 10)), FixedPoint(QPointF(40, 40)),
                        FixedPoint(QPointF(10, 40))}};
    return square;
}

TBitmap32 DrawnWith(TLvxFill& fill, TPolygon32 polygon = Square()) {
    TBitmap32 buffer = Surface(50, 50);
    fill.DrawPolygon(buffer, polygon);
    return buffer;
}

TEST(Fill, TransparencyFadesToTheBackColourOrElseLowersTheAlpha) {
    const auto fill = Create<TLvxFill>();
    fill->SetSolid(kRed);
    fill->SetTransparent(0.25f);
    EXPECT_EQ(DrawnWith(*fill).Pixel(20, 20), 0xBFFF0000);
    EXPECT_EQ(InkBounds(DrawnWith(*fill)), QRect(10, 10, 30, 30));

    fill->SetBackColor(kWhite32);
    fill->SetMode(TLvxFillMode::fm_Picture);
    fill->Picture().SetFileName(TwoColorPicture({8, 8}, kBlue, 0));
    fill->SetTransparent(0.5f);
    TBitmap32 page = Surface(50, 50);
    fill->Draw(page);
    EXPECT_THAT(page.Pixel(5, 5), IsAbout(0xFF7F7FFF));
    EXPECT_THAT(page.Pixel(45, 5), IsAbout(kWhite32));
}

TEST(Fill, AGrownPolygonIsTheThickLineOfItsContours) {
    const auto fill = Create<TLvxFillPolygon>();
    fill->SetGrowEnable(true);
    fill->SetGrowWidth(8);
    const TBitmap32 closed = DrawnWith(*fill);
    EXPECT_EQ(InkBounds(closed), QRect(6, 6, 38, 38));
    EXPECT_EQ(closed.Pixel(25, 25), 0u);
    EXPECT_EQ(closed.Pixel(10, 25), kWhite32);
    EXPECT_EQ(closed.Pixel(38, 12), kWhite32);
    EXPECT_EQ(closed.Pixel(43, 6), 0u);

    fill->SetJoinStyle(TLvxFillJoinStyle::fjs_Mitered);
    fill->SetEndStyle(TLvxFillEndStyle::fes_Butt);
    const TBitmap32 open = DrawnWith(*fill);
    EXPECT_EQ(open.Pixel(10, 25), 0u);
    EXPECT_EQ(open.Pixel(43, 6), kWhite32);
}

TEST(Stroke, DrawsNothingUntilEnabledAndThenLinesOrDashes) {
    const auto stroke = Create<TLvxStrokePolygon>();
    stroke->SetWidth(2);
    EXPECT_TRUE(InkBounds(DrawnWith(*stroke)).isEmpty());

    const auto topSide = [&] {
        const TBitmap32 buffer = DrawnWith(*stroke);
        std::string ink;
        for (int x = 10; x < 39; ++x)
            ink += qAlpha(buffer.Pixel(x, 9)) > 127 ? '#' : '.';
        return ink;
    };
    stroke->SetEnable(true);
    EXPECT_EQ(topSide(), "#############################");
    stroke->SetStyle(TLvxStrokeStyle::ss_Dash);
    stroke->SetDashStyle(TLvxStrokeDashStyle::sds_Butt);
    EXPECT_EQ(topSide(), "########...########...#######");
    stroke->SetDashStyle(TLvxStrokeDashStyle::sds_Squared);
    EXPECT_EQ(topSide(), "#########.##########.########");
}

TEST(Fill, StoredDefaultsAndBoundsAreKept) {
    const auto fill = Create<TLvxFillPolygon>();
    EXPECT_THAT(XmlOf(*fill), AllOf(HasSubstr(R"(<TLvxFillPolygon JoinStyle="1" EndStyle="3">)"),
                                    HasSubstr("<TLvxGradient"), HasSubstr("<TLvxTexture"), HasSubstr("<TLvxPicture")));
    ASSERT_TRUE(ReadXml(*fill, R"(<TLvxFillPolygon GrowWidth="1e9" Mode="7"/>)"));
    EXPECT_EQ(fill->JoinStyle(), TLvxFillJoinStyle::fjs_Bevelled);
    EXPECT_EQ(fill->EndStyle(), TLvxFillEndStyle::fes_Squared);
    EXPECT_EQ(fill->GrowWidth(), 10000);
    EXPECT_EQ(fill->Mode(), TLvxFillMode::fm_Solid);

    const auto stroke = Create<TLvxStrokePolygon>();
    ASSERT_TRUE(ReadXml(*stroke, R"(<TLvxStrokePolygon Width="0" DashLength.X="0" DashLength.Y="9" DashStyle="1"/>)"));
    EXPECT_EQ(stroke->Width(), 1);
    EXPECT_EQ(stroke->DashLength(), (TFloatPoint{0.1f, 5}));
    EXPECT_EQ(stroke->DashStyle(), TLvxStrokeDashStyle::sds_Squared);
}

}  // namespace
}  // namespace vidomir::test
