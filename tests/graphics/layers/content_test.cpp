#include "graphics/layers/layer_curve.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/paint/effects.h"
#include "tests/graphics/layers/page_fixture.h"

namespace vidomir::test {
namespace {

using Layers = TPageFixture;

TPolygon32 Triangle() {
    return {.Contours = {{FixedPoint(QPointF(0, 0)), FixedPoint(QPointF(4, 0)), FixedPoint(QPointF(0, 1))}}};
}

TEST_F(Layers, APictureLayerTakesItsProportionsFlipsAndFades) {
    auto& layer = Add<TLvxLayerPicture>({100, 50, 300, 250});
    layer.Image().SetFileName(TwoColorPicture({40, 20}));
    EXPECT_EQ(layer.Location(), (TFloatRect{100, 100, 300, 200}));
    EXPECT_EQ(ShownAt(120, 150), kRed);
    layer.SetFlipX(true);
    layer.SetTransparent(0.5f);
    EXPECT_EQ(ShownAt(120, 150), 0xFF8080FF);

    layer.SetProp(false);
    layer.SetLocation({100, 50, 300, 250});
    EXPECT_EQ(layer.LocationHeight(), 200);
}

TEST_F(Layers, AShapeFillsItsClientAndLeavesRoomForItsStroke) {
    auto& layer = Add<TLvxLayerPolygon>();
    layer.SetPolygon(Triangle());
    EXPECT_EQ(layer.AdaptivePolygon().Bounds(), (TFloatRect{1, 1, 199, 99}));
    EXPECT_EQ(ShownAt(150, 130), kBlack32);
    EXPECT_EQ(ShownAt(250, 170), kWhite32);

    layer.Stroke().SetWidth(12);
    layer.Stroke().SetEnable(true);
    EXPECT_THAT(layer.Margin(), IsNear(TFloatRect::Uniform(11)));
    EXPECT_EQ(ShownAt(108, 150), 0xFF7F0000);

    layer.SetProp(true);
    layer.DefaultLocation(0.3f, 0.3f);
    EXPECT_THAT(layer.Position(), IsNear(TFloatRect{240, 140, 360, 260}));
}

TEST_F(Layers, ATextLayerFollowsItsTextAndItsTextFollowsIt) {
    auto& layer = CreateItem<TLvxLayerText>(Page());
    layer.DefaultLocation(0.3f, 0.3f);
    EXPECT_EQ(layer.Text().Scale(), (TFloatPoint{1, 1}));
    EXPECT_THAT(layer.Client().Center(), IsNear(TFloatPoint{300, 200}));
    EXPECT_NEAR(layer.ClientWidth(), 117, 2);

    const float height = layer.ClientHeight();
    FView->SetDatabase("Автор=Шишкин");
    layer.SetDatabaseTag("Автор");
    EXPECT_EQ(layer.Text().Text(), "Шишкин");
    EXPECT_NEAR(layer.ClientHeight(), height, 1);
    EXPECT_EQ(layer.Text().Scale(), (TFloatPoint{1, 1}));

    layer.SetLocation({0, 0, 500, 60});
    EXPECT_EQ(layer.Location(), (TFloatRect{0, 0, 500, 60}));
    EXPECT_NEAR(InkBounds(layer.Buffer()).width(), 485, 15);
}

// The layers of each kind, 100 x 30 with nothing around them, and the colour of their content.
class EffectsOnLayers : public TPageFixture {
protected:
    static constexpr TFloatRect kLocation{100, 100, 200, 130};
    static constexpr TColor32 kEffectColor = kGreen;

    struct TKind {
        const char* Name;
        std::function<TLvxLayerBitmap&(EffectsOnLayers&)> Make;
        TColor32 Content;
    };
    static std::vector<TKind> Kinds() {
        return {
            {"picture",
             [](EffectsOnLayers& test) -> TLvxLayerBitmap& {
                 auto& layer = test.Add<TLvxLayerPicture>(kLocation);
                 layer.SetProp(false);
                 layer.Image().SetFileName(TwoColorPicture({20, 6}, kRed, kRed));
                 return layer;
             },
             kRed},
            {"shape",
             [](EffectsOnLayers& test) -> TLvxLayerBitmap& {
                 auto& layer = test.Add<TLvxLayerPolygon>(kLocation);
                 layer.SetPolygon({.Contours = {{FixedPoint(QPointF(0, 0)), FixedPoint(QPointF(1, 0)),
                                                 FixedPoint(QPointF(1, 1)), FixedPoint(QPointF(0, 1))}}});
                 return layer;
             },
             kBlack32},
            {"text",
             [](EffectsOnLayers& test) -> TLvxLayerBitmap& {
                 auto& layer = test.Add<TLvxLayerText>(kLocation);
                 layer.Text().SetText("ШШШ");
                 layer.SetLocation(kLocation);
                 return layer;
             },
             kBlack32},
        };
    }

    // The box of the pixels within `region` that show the content itself.
    static QRect ContentBounds(const TBitmap32& buffer, const QRect& region, TColor32 content) {
        QRect bounds;
        for (int y = region.top(); y <= region.bottom(); ++y) {
            for (int x = region.left(); x <= region.right(); ++x) {
                if (buffer.Pixel(x, y) == content)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
    // The pixels outside the location that are more than faint.
    static int VisibleOutside(const TBitmap32& buffer, const QRect& location) {
        int count = 0;
        for (int y = 0; y < buffer.Height(); ++y) {
            for (int x = 0; x < buffer.Width(); ++x)
                count += !location.contains(x, y) && qAlpha(buffer.Pixel(x, y)) > 32;
        }
        return count;
    }
    static std::vector<TColor32> Row(const TBitmap32& buffer, int y) {
        return {buffer.ScanLine(y), buffer.ScanLine(y) + buffer.Width()};
    }
};

TEST_F(EffectsOnLayers, TheContentKeepsItsSizeAndPlaceAndEachEffectTakesTheRoomAroundIt) {
    // In the buffer's pixels.
    struct TPlaces {
        QRect Location;
        QRect Client;
        QRect Content;
    };
    using TCheck = std::function<void(const TBitmap32& buffer, const TPlaces& places)>;
    const TCheck greenBeside = [](const TBitmap32& buffer, const TPlaces& places) {
        const QRect& location = places.Location;
        const QPoint center = location.center();
        for (const QPoint point : {QPoint(location.left() - 2, center.y()), QPoint(location.right() + 2, center.y()),
                                   QPoint(center.x(), location.top() - 2), QPoint(center.x(), location.bottom() + 2)})
            EXPECT_EQ(buffer.Pixel(point.x(), point.y()), kEffectColor) << point.x() << ", " << point.y();
    };
    const auto visibleBeside = [](int offset) -> TCheck {
        return [offset](const TBitmap32& buffer, const TPlaces& places) {
            const QRect& content = places.Content;
            const QPoint point(offset > 0 ? content.right() + offset : content.left() + offset, content.center().y());
            EXPECT_GT(qAlpha(buffer.Pixel(point.x(), point.y())), 32);
            EXPECT_GT(qGreen(buffer.Pixel(point.x(), point.y())), 128);
        };
    };
    struct TEffect {
        const char* Name;
        std::function<void(TLvxEffectCollection&)> SwitchOn;
        TFloatRect Room;
        TCheck Check;
    };
    const TEffect effects[] = {
        {"outline",
         [](TLvxEffectCollection& collection) {
             auto& outline = *collection.FindIs<TLvxEffectConture>();
             outline.SetColor(kEffectColor);
             outline.SetSize(TFloatRect::Uniform(6));
             outline.SetEnable(true);
         },
         TFloatRect::Uniform(6), greenBeside},
        {"frame",
         [](TLvxEffectCollection& collection) {
             auto& frame = *collection.FindIs<TLvxEffectFrame>();
             frame.SetMode(TLvxEffectFrameMode::efm_Segment);
             frame.SetSegmentWidth(10);
             frame.SetEnable(true);
         },
         TFloatRect::Uniform(10),
         [](const TBitmap32& buffer, const TPlaces& places) { EXPECT_EQ(VisibleOutside(buffer, places.Location), 0); }},
        {"shadow",
         [](TLvxEffectCollection& collection) {
             auto& shadow = *collection.FindIs<TLvxEffectShadow>();
             shadow.SetColor(kEffectColor);
             shadow.SetSmooth(2);
             shadow.SetOffset({4, 4});
             shadow.SetEnable(true);
         },
         {3, 3, 7, 7},
         visibleBeside(4)},
        {"glow",
         [](TLvxEffectCollection& collection) {
             auto& glow = *collection.FindIs<TLvxEffectGlow>();
             glow.SetColor(kEffectColor);
             glow.SetSmooth(4);
             glow.SetEnable(true);
         },
         TFloatRect::Uniform(6), visibleBeside(-2)},
        {"reflection",
         [](TLvxEffectCollection& collection) {
             auto& reflection = *collection.FindIs<TLvxEffectReflect>();
             reflection.SetDepth(40);
             reflection.SetEnable(true);
         },
         {0, 0, 0, 41},
         [](const TBitmap32& buffer, const TPlaces& places) {
             // The client's bottom row is mirrored first, right below itself, and the mirror fades out.
             const int last = places.Client.bottom();
             EXPECT_EQ(Row(buffer, last + 1), Row(buffer, last));
             const std::vector<TColor32> source = Row(buffer, last - 1);
             const std::vector<TColor32> mirror = Row(buffer, last + 2);
             for (size_t x = 0; x < source.size(); ++x) {
                 EXPECT_EQ(mirror[x] & 0xFFFFFF, source[x] & 0xFFFFFF) << x;
                 if (qAlpha(source[x]) == 255) {
                     EXPECT_THAT(qAlpha(mirror[x]), testing::AllOf(testing::Lt(255), testing::Gt(200))) << x;
                 }
             }
             for (int y = last + 21; y < buffer.Height(); ++y)
                 EXPECT_TRUE(std::ranges::all_of(Row(buffer, y), [](TColor32 pixel) { return qAlpha(pixel) == 0; }));
         }},
        {"bleed",
         [](TLvxEffectCollection& collection) {
             auto& outline = CreateItem<TLvxEffectConture>(collection);
             outline.SetColor(kEffectColor);
             outline.SetSize(TFloatRect::Uniform(3));
             outline.SetEnable(true);
             CreateItem<TLvxEffectBleed>(collection);
             auto& frame = CreateItem<TLvxEffectFrame>(collection);
             frame.SetMode(TLvxEffectFrameMode::efm_Segment);
             frame.SetSegmentWidth(5);
             frame.SetEnable(true);
         },
         TFloatRect::Uniform(8),
         [](const TBitmap32& buffer, const TPlaces& /*places*/) {
             for (const QPoint corner : {QPoint(0, 0), QPoint(buffer.Width() - 1, buffer.Height() - 1)})
                 EXPECT_EQ(buffer.Pixel(corner.x(), corner.y()), kEffectColor);
         }},
    };
    for (const TKind& kind : Kinds()) {
        for (const auto& [name, switchOn, room, check] : effects) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + name);
            TLvxLayerBitmap& layer = kind.Make(*this);
            const TBitmap32 plain = layer.Buffer();
            ASSERT_EQ(plain.Size(), QSize(100, 30));
            const QRect content = ContentBounds(plain, plain.BoundsRect(), kind.Content);
            ASSERT_FALSE(content.isEmpty());

            switchOn(layer.Effects());
            EXPECT_EQ(layer.Location(), kLocation);
            EXPECT_EQ(layer.Border(), room);
            const TBitmap32 buffer = layer.Buffer();
            ASSERT_EQ(buffer.Size(), MakeSize(kLocation.Grown(room).Size()));
            const TPlaces places{.Location = QRect(Round(room.Left), Round(room.Top), 100, 30),
                                 .Client = MakeRect(layer.Client() - layer.Position().TopLeft()),
                                 .Content = content.translated(Round(room.Left), Round(room.Top))};
            // Down to the content's last row: a reflection may begin right below it.
            const QRect above = places.Location.adjusted(0, 0, 0, places.Content.bottom() - places.Location.bottom());
            EXPECT_EQ(ContentBounds(buffer, above, kind.Content), places.Content);
            check(buffer, places);
            // The page shows the buffer where the layer's position is.
            const QPoint inside = places.Content.topLeft() + QPoint(1, 1);
            const QPoint onPage = inside - places.Location.topLeft() + MakeRect(kLocation).topLeft();
            EXPECT_EQ(ShownAt(onPage.x(), onPage.y()), kind.Content);
            layer.Free();
        }
    }
}

TEST_F(Layers, PrintingIgnoresTheDesignScaleAndLeavesTheScreenAlone) {
    auto& layer = Add<TLvxLayerText>();
    layer.Effects().FindIs<TLvxEffectShadow>()->SetEnable(true);
    layer.SetAngle(10);
    const QImage plain = Printed();

    FView->SetDesignScale(2);
    const QImage screen = FView->Screen().Image();
    EXPECT_LE(Difference(Printed(), plain), 0.5);
    FView->SetColor(kRed);
    EXPECT_LE(Difference(FView->Screen().Image(), screen), 0.1);
}

TEST_F(Layers, EveryKindOfChangeIsOneUndoStep) {
    auto& picture = Add<TLvxLayerPicture>({300, 200, 500, 300});
    picture.Image().SetFileName(TwoColorPicture({40, 20}));
    auto& layer = Add<TLvxLayerText>();
    TLvxText& text = layer.Text();
    const QString gradient = PutFile(NewFolder() + "g.xml", "<TLvxGradient>$FFFF0000;$FF0000FF</TLvxGradient>");

    ExpectOneUndoStep("text", [&] { text.SetText("Другой\nтекст"); });
    ExpectOneUndoStep("style", [&] { text.SetStyle(fsBold | fsItalic); });
    ExpectOneUndoStep("height", [&] { text.SetHeight(40); });
    ExpectOneUndoStep("alignment", [&] { text.SetHAlign(TLvxTextHAlign::tah_Right); });
    ExpectOneUndoStep("stroke", [&] { layer.Stroke().SetEnable(true); });
    ExpectOneUndoStep("glow", [&] { layer.Effects().FindIs<TLvxEffectGlow>()->SetEnable(true); });
    layer.Fill().SetMode(TLvxFillMode::fm_Gradient);
    ExpectOneUndoStep("gradient file", [&] { layer.Fill().Gradient().SetFileName(gradient); });
    ExpectOneUndoStep("stops", [&] { layer.Fill().Gradient().SetColors({kGreen, kBlue}); });
    ExpectOneUndoStep("transparency", [&] { layer.SetTransparent(0.5f); });
    ExpectOneUndoStep("flip", [&] { picture.SetFlipX(true); });
    ExpectOneUndoStep("crop", [&] { picture.Image().SetCrop({0, 0, 0.5f, 1}); });
    ExpectOneUndoStep("file", [&] { picture.Image().SetFileName(TwoColorPicture({40, 20}, kGreen)); });
}

TEST_F(Layers, AStoredOrCopiedPageLooksTheSame) {
    auto& text = Add<TLvxLayerText>();
    text.Stroke().SetEnable(true);
    text.Effects().FindIs<TLvxEffectReflect>()->SetEnable(true);
    text.Text().SetText("Заставка");
    text.SetAngle(15);
    auto& picture = Add<TLvxLayerClipart>({300, 200, 500, 300});
    picture.Image().SetFileName(TwoColorPicture({40, 20}));
    picture.SetFlipX(true);
    picture.SetHitAlphaSize(9);
    Add<TLvxLayerCurve>().SetPolygon({.Contours = {Triangle().Contours[0]}, .Closed = false});
    const QImage original = Printed();

    ASSERT_TRUE(ReadXml(*FView, XmlOf(*FView)));
    EXPECT_LE(Difference(Printed(), original), 0.01);
    EXPECT_EQ(Page().Layers().FindIs<TLvxLayerClipart>()->HitAlphaSize(), 9);

    auto& copy = CreateItem<TLvxPage>(*FView);
    copy.Assign(Page());
    FView->SelectPage(&copy, false);
    EXPECT_LE(Difference(Printed(), original), 0.01);
}

TEST_F(Layers, AStoredLayerHasOnlyTheFiltersAndEffectsThatItsElementHolds) {
    auto& layer = Add<TLvxLayerPolygon>();
    EXPECT_THAT(XmlOf(layer), testing::ContainsRegex("Prop=\"0\".*<TLvxFilterMask.*<TLvxEffectConture.*<TLvxEffectFrame"
                                                     ".*<TLvxEffectGlow.*<TLvxEffectShadow.*<TLvxEffectReflect"
                                                     ".*<TLvxFillPolygon.*<TLvxStrokePolygon"));
    ASSERT_TRUE(ReadXml(layer, "<TLvxLayerPolygon/>"));
    EXPECT_EQ(layer.Filters().Count() + layer.Effects().Count(), 0);
    EXPECT_TRUE(layer.Prop());
}

TEST_F(Layers, AbsurdNumbersInADocumentAreDrawnWithoutHarm) {
    const QString effects = R"(<TLvxEffectCollection><TLvxEffectConture Persent="%2" Size.X1="%1" Size.Y2="%1"/>
        <TLvxEffectShadow Mode="1" Smooth="%1" Offset.Y="%1"/><TLvxEffectReflect Persent="%2" Offset="%1" Depth="%1"/>
        <TLvxEffectShadow Persent="%2" Smooth="%1" Offset.X="%1"/><TLvxEffectBleed/></TLvxEffectCollection>)";
    const QString layers = R"(<TLvxLayerCollection>
        <TLvxLayerText Angle="%1" Location.X1="150" Location.Y2="9" HitAlphaSize="%1">
          <TLvxFillPolygon Mode="1" GrowEnable="-1" GrowWidth="%1">
            <TLvxGradient Shift="%1" Angle="%1">1;2</TLvxGradient></TLvxFillPolygon>
          <TLvxText Height="%1" Scale.X="%1" Skew.Y="%1" LineOffset="%1">а&#10;б</TLvxText></TLvxLayerText>
        <TLvxLayerText Angle="%1"><TLvxFillPolygon Mode="2"><TLvxTexture FileName="%3" Scale="%1"/></TLvxFillPolygon>
          <TLvxStrokePolygon Style="1" Width="%1" DashLength.X="%1"/><TLvxText Height="%1">а</TLvxText></TLvxLayerText>
        <TLvxLayerPicture Margin.X1="%1" BorderEnable="0" Location.X2="30" Location.Y2="30">)" +
                           effects + R"(
          <TLvxImage FileName="%3" Crop.X1="%1"/></TLvxLayerPicture>
        <TLvxLayerCurve Mode="2"><Cluster>0;0;%1;1;5;%1</Cluster><TLvxStrokePolygon Style="1"/></TLvxLayerCurve>
        </TLvxLayerCollection>)";
    const QString picture = TwoColorPicture({4, 4}).toHtmlEscaped();
    using TCase = std::pair<QString, QString>;
    for (const auto& [number, percent] :
         {TCase{"3e38", "-1"}, {"-3e38", "0"}, {"2147483647", "0"}, {"0", "-1"}, {"1e-38", "0"}}) {
        ASSERT_TRUE(ReadXml(Page().Layers(), layers.arg(number, percent, picture).toStdString()));
        ASSERT_EQ(Page().Layers().Count(), 4);
        Click({15, 15});
        EXPECT_EQ(FView->Screen().Size(), QSize(1200, 800)) << number;
    }
}

TEST_F(Layers, HugeLayersAreLeftUndrawnInsteadOfExhaustingTheMemory) {
    EXPECT_TRUE(Add<TLvxLayerText>({-10000, -10000, 10000, 10000}).Buffer().Empty());

    TPixelShare otherLayers;
    ASSERT_TRUE(otherLayers.Resize(TPixelShare::kBudget - 50'000));
    auto& first = Add<TLvxLayerBitmap>();
    EXPECT_FALSE(first.Buffer().Empty());
    EXPECT_TRUE(Add<TLvxLayerBitmap>().Buffer().Empty());
    first.Free();
    EXPECT_FALSE(Add<TLvxLayerBitmap>().Buffer().Empty());
}

}  // namespace
}  // namespace vidomir::test
