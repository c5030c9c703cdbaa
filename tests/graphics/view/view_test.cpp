#include "graphics/view/view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "graphics/layers/layer_curve.h"
#include "graphics/layers/layer_text.h"
#include "graphics/view/page.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using enum TLvxLayerDragMode;
using enum TLvxViewClipboardMode;

constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kBlue = 0xFF0000FF;

class View : public testing::Test {
protected:
    View() { Root->Empty(); }

    TLvxPage& Page() { return *Root->GetActivePage(); }
    // A bare bitmap layer is a red rectangle.
    TLvxLayer& Add(const TFloatRect& location) {
        auto& layer = CreateItem<TLvxLayerBitmap>(Page());
        layer.SetLocation(location);
        return layer;
    }
    std::string Document() {
        TLvxXml xml;
        EXPECT_TRUE(Root->SaveDocument(xml));
        return xml.Bytes().toStdString();
    }
    bool Load(const QByteArray& document) { return Root->Load(PutFile(NewFolder() + "view.xml", document)); }

    TLvxPtr<TLvxView> Root = Create<TLvxView>();
};

TEST_F(View, FitsThePageAndKeepsHandlesOutOfTheBuffer) {
    Root->SetColor(kBlue);
    Root->SelectLayer(&Add({400, -200, 600, 300}), false);
    Root->Resize(400, 400);
    EXPECT_FLOAT_EQ(Root->ViewScale().Y, 400 / 802.0f);
    EXPECT_NEAR(Root->ViewShift().Y, 49.88, 0.01);

    const TBitmap32& buffer = Root->Buffer();
    EXPECT_EQ(buffer.Pixel(250, 40), kBlue) << "a layer is clipped to its page";
    EXPECT_EQ(buffer.Pixel(250, 60), kRed);
    EXPECT_EQ(buffer.Pixel(303, 203), kWhite32);
    EXPECT_EQ(Root->Screen().Pixel(303, 203), Root->GetCorner(9).FillColor);

    Page().Fill().SetSolid(kBlack32);
    EXPECT_EQ(buffer.Pixel(100, 100), kBlack32);
    Root->SetViewMode(TLvxViewMode::vm_Stretch);
    EXPECT_EQ(buffer.Pixel(100, 1), kBlack32);
    EXPECT_EQ(buffer.Pixel(100, 398), kBlack32);
}

TEST_F(View, APrintedPageDoesNotDependOnTheScreen) {
    Root->SelectLayer(&Add({10, 20, 110, 70}), false);
    TBitmap32 plain;
    Page().Print(plain);
    ASSERT_EQ(plain.Size(), QSize(802, 602));
    EXPECT_EQ(plain.Pixel(10, 21), kWhite32);
    EXPECT_EQ(plain.Pixel(11, 21), kRed);

    Root->Resize(333, 777, 2);
    Root->SetDesignScale(2);
    const QImage shown = Root->Screen().Image();
    TBitmap32 zoomed;
    Page().Print(zoomed);
    EXPECT_EQ(zoomed.Image(), plain.Image());
    EXPECT_EQ(Root->Screen().Image(), shown);
}

TEST_F(View, OnlySelectedPagesAreVisible) {
    TLvxPage* first = &Page();
    Root->SelectLayer(&Add({0, 0, 50, 50}), false);
    TLvxPage* second = &CreateItem<TLvxPage>(*Root);
    EXPECT_FALSE(second->Visible());
    second->SetVisible(true);
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(Root->GetActiveLayer(), nullptr);
    EXPECT_TRUE(Root->SelectPage(first, true));
    EXPECT_THAT(Root->ActivePages().Items(), ElementsAre(second, first));
    second->Free();
    EXPECT_FALSE(Root->SelectPage(first, true));
    EXPECT_FALSE(first->Visible());
    EXPECT_THAT(Root->ActivePages().Items(), IsEmpty());
}

TEST_F(View, SelectionSetsDragModesAndAClickBesideClearsIt) {
    TLvxLayer& bitmap = Add({0, 0, 50, 50});
    auto& curve = CreateItem<TLvxLayerCurve>(Page());
    int events = 0;
    Root->OnChangeActiveLayer = [&] { ++events; };
    Root->SelectLayer(&bitmap, false);
    EXPECT_EQ(bitmap.DragMode(), ldm_Transform);
    Root->SelectLayer(&curve, true);
    EXPECT_EQ(bitmap.DragMode(), ldm_MultyTransform);
    Root->SelectLayer(&bitmap, true);
    EXPECT_EQ(bitmap.DragMode(), ldm_None);
    EXPECT_EQ(curve.DragMode(), ldm_Polygon);
    EXPECT_EQ(events, 3);

    EXPECT_EQ(Root->HitTest({500, 500}, {}), crDefault);
    Root->MouseDown(Qt::LeftButton, {}, {500, 500});
    EXPECT_EQ(Root->GetActiveLayer(), nullptr);
}

TEST_F(View, ArrangesTheSelectedLayers) {
    using enum TLvxViewLayerAlign;
    TLvxLayer& small = Add({});
    TLvxLayer& large = Add({});
    Root->SelectLayer(&small, true);
    Root->SelectLayer(&large, true);
    const TFloatRect smallAt{100, 100, 120, 130};
    const TFloatRect largeAt{40, 200, 240, 300};
    const std::tuple<TLvxViewLayerAlign, TFloatRect, TFloatRect> cases[] = {
        {vla_Left, {40, 100, 60, 130}, largeAt},       {vla_Right, {220, 100, 240, 130}, largeAt},
        {vla_Top, smallAt, {40, 100, 240, 200}},       {vla_Bottom, {100, 270, 120, 300}, largeAt},
        {vla_MinWidth, smallAt, {40, 200, 60, 300}},   {vla_MaxWidth, {100, 100, 300, 130}, largeAt},
        {vla_MinHeight, smallAt, {40, 200, 240, 230}}, {vla_MaxHeight, {100, 100, 120, 200}, largeAt}};
    for (const auto& [mode, smallAfter, largeAfter] : cases) {
        small.SetLocation(smallAt);
        large.SetLocation(largeAt);
        Root->LayerAlign(mode);
        EXPECT_EQ(small.Location(), smallAfter) << static_cast<int>(mode);
        EXPECT_EQ(large.Location(), largeAfter) << static_cast<int>(mode);
    }
    Root->LayerCenter({0, 0, 800, 600}, TLvxViewLayerCenter::vlc_Horizontal);
    EXPECT_EQ(large.Location(), (TFloatRect{300, 200, 500, 300}));
}

TEST_F(View, TheFormatResizesPagesWithTheirLayersAndThatCanBeUndone) {
    TLvxLayer& layer = Add({80, 60, 400, 300});
    Root->History()->SetEnable(true);
    Root->Format().SetSize({400, 1200});
    EXPECT_EQ(Page().LocationSize(), (TFloatPoint{400, 1200}));
    EXPECT_EQ(layer.Location(), (TFloatRect{40, 120, 200, 600}));
    Root->History()->Undo();
    EXPECT_EQ(Root->Format().Size(), Page().LocationSize());
    EXPECT_EQ(layer.Location(), (TFloatRect{80, 60, 400, 300}));
}

TEST_F(View, UndoKeepsSelectionAndDatabaseInStep) {
    TLvxPage* first = &Page();
    auto& text = CreateItem<TLvxLayerText>(Page());
    Root->SetDatabase("Name=Иван");
    text.SetDatabaseTag("name");
    TLvxHistory& history = *Root->History();
    history.SetEnable(true);
    Root->SetDatabase("Other=1\r\nName=Пётр\r\n");
    EXPECT_EQ(text.Text().Text(), "Пётр");
    Root->SelectPage(&CreateItem<TLvxPage>(*Root), false);

    history.Undo();
    EXPECT_THAT(Root->ActivePages().Items(), ElementsAre(first));
    history.Undo();
    EXPECT_EQ(Root->Pages().ValidCount(), 1);
    history.Undo();
    EXPECT_EQ(text.Text().Text(), "Иван");
    EXPECT_FALSE(history.UndoEnable());
}

TEST_F(View, ADocumentRoundTrips) {
    Root->Format().SetSize({720, 408});
    Root->SetDatabase("a=b");
    Add({10, 20, 110, 70}).SetAngle(30);
    CreateItem<TLvxPage>(*Root).SetVisible(true);
    Page().Fill().SetSolid(kBlue);
    const std::string document = Document();
    EXPECT_THAT(document, HasSubstr(R"(<TLvxView Database="a=b">)"));
    EXPECT_THAT(document, HasSubstr(R"(<TLvxPage Visible="0" Location.X2="720" Location.Y2="408" Border.X1="1")"));
    EXPECT_THAT(document, HasSubstr(R"(<TLvxFormatPrint Format="Standart" Size.X="720" Size.Y="408" />)"));

    Root = Create<TLvxView>();
    ASSERT_TRUE(Load(document.c_str()));
    EXPECT_EQ(Document(), document);
    EXPECT_EQ(Page().Index(), 1);

    for (TLvxPage* page : Root->Pages().ItemsOf<TLvxPage>())
        page->SetDelete(true);
    EXPECT_THAT(Document(), Not(HasSubstr("TLvxPageCollection")));
}

TEST_F(View, ReadingADocumentGivesTheTaggedTextsTheirDatabaseValues) {
    const auto textLayer = [&](const QString& tag, const QString& text) {
        // The text as the view's database would not have it.
        auto& layer = CreateItem<TLvxLayerText>(Page());
        layer.SetDatabaseTag(tag);
        layer.Text().SetText(text);
    };
    Root->SetDatabase("Name=Пётр");
    textLayer("Name", "Иван");
    textLayer("Missing", "Иван");
    textLayer("", "  ");
    ASSERT_TRUE(Load(Document().c_str()));

    QStringList texts;
    for (const TLvxLayerText* layer : Page().Layers().ItemsOf<TLvxLayerText>())
        texts << layer->Text().Text();
    EXPECT_THAT(texts, ElementsAre("Пётр", "", "  "));
}

TEST_F(View, ADocumentCreatesOnlyWhatBelongsInEachPlace) {
    EXPECT_FALSE(Load("<TLvxPage/>") || Load("<TLvxView") || Root->Load(NewFolder() + "missing.xml"));
    EXPECT_EQ(Page().Effects().Count(), 2);

    const QByteArray deep =
        QByteArray("<TLvxLayerCollection>").repeated(50000) + QByteArray("</TLvxLayerCollection>").repeated(50000);
    ASSERT_TRUE(
        Load("<TLvxView><TLvxPageCollection><TLvxView/><TLvxLayerText/><TLvxPage><TLvxLayerCollection>"
             "<TLvxPage/><Unknown/><TLvxIni/>" +
             deep + "<TLvxLayerBitmap/></TLvxLayerCollection></TLvxPage></TLvxPageCollection></TLvxView>"));
    EXPECT_EQ(Root->Pages().Count(), 1);
    EXPECT_EQ(Page().Layers().Count(), 1);
    EXPECT_EQ(Page().Effects().Count(), 0);

    EXPECT_FALSE(Load("<TLvxView><TLvxPageCollection>" + QByteArray("<TLvxPage/>").repeated(100000) +
                      "</TLvxPageCollection></TLvxView>"));
    EXPECT_EQ(Root->Pages().Count(), 0);
}

TEST_F(View, PastedLayersKeepTheirOrderMoveAndAreSelected) {
    EXPECT_FALSE(Root->Copy(vcm_ActiveLayer));
    Root->SelectLayer(&Add({0, 0, 50, 50}), true);
    Root->SelectLayer(&Add({100, 0, 150, 50}), true);
    ASSERT_TRUE(Root->Cut(vcm_ActiveLayer));
    EXPECT_EQ(Page().Layers().ValidCount(), 0);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->mimeData()->data("LvxExt - Layer Collection").contains("<TLvxObjectList2>"));
    EXPECT_FALSE(Root->IsPaste(vcm_ActivePage));

    ASSERT_TRUE(Root->Paste(10));
    const std::vector<TLvxLayer*> layers = Page().Layers().ItemsOf<TLvxLayer>();
    ASSERT_EQ(layers.size(), 4U);
    EXPECT_EQ(layers[2]->Location(), (TFloatRect{10, 10, 60, 60}));
    EXPECT_THAT(Root->ActiveLayers().Items(), ElementsAre(layers[3], layers[2]));
}

TEST_F(View, PagesArePastedWholeAndBadDataChangesNothing) {
    Page().Fill().SetSolid(kBlue);
    Root->SelectLayer(&Add({0, 0, 50, 50}), false);
    for (const char* format : {"LvxExt - Page Collection", "LvxExt - Layer Collection"}) {
        auto* junk = new QMimeData;
        junk->setData(format, "<TLvxView/>");
        QGuiApplication::clipboard()->setMimeData(junk);
        EXPECT_FALSE(Root->Paste(0));
        EXPECT_EQ(Root->GetActiveLayerCount(), 1);
    }

    ASSERT_TRUE(Root->Copy(vcm_ActivePage) && Root->Paste(0));
    const TLvxPage& pasted = *Root->Pages().ItemsOf<TLvxPage>().at(1);
    EXPECT_FALSE(pasted.Visible());
    EXPECT_EQ(pasted.Fill().Solid(), kBlue);
    EXPECT_EQ(pasted.Layers().FindIs<TLvxLayer>()->View(), Root.get());
}

TEST_F(View, TheGridSnapsPointsAndDraggedRectangles) {
    TLvxGridRect& grid = Page().GridRect();
    EXPECT_EQ(grid.Align({103, 198}), (TFloatPoint{103, 198}));
    grid.SetEnable(true);
    EXPECT_EQ(grid.Align({103, 198}), (TFloatPoint{100, 200}));
    EXPECT_EQ(grid.Align({115, 198}), (TFloatPoint{115, 200}));

    const struct {
        TFloatRect Rect;
        int Corner;
        bool Prop;
        TFloatRect Snapped;
    } cases[] = {
        {{96, 150, 203, 195}, 5, false, {100, 155, 207, 200}}, {{20, 40, 148, 104}, 9, true, {20, 40, 140, 100}},
        {{20, 40, 148, 104}, 8, true, {24, 40, 144, 100}},     {{20, 40, 148, 104}, 8, false, {20, 40, 148, 100}},
        {{104, 40, 150, 63}, 1, true, {100, 38, 150, 63}},     {{104, 40, 150, 63}, 6, true, {104, 40, 150, 63}},
        {{92, 40, 104, 60}, 6, false, {92, 40, 104, 60}},      {{96, 96, 150, 150}, 0, false, {96, 96, 150, 150}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(grid.Align(item.Rect, item.Corner, item.Prop), item.Snapped) << &item - cases;

    grid.SetSize({150, 150});
    EXPECT_EQ(grid.Offset(), (TFloatPoint{25, 0}));
    Root->Resize(802, 602);
    EXPECT_EQ(Root->Screen().Pixel(176, 75), kWhite32);
    grid.SetVisible(true);
    EXPECT_NE(Root->Screen().Pixel(176, 75), kWhite32);
    EXPECT_EQ(Root->Screen().Pixel(177, 75), kWhite32);
}

TEST_F(View, TheAngleGridPullsWithinItsNoise) {
    TLvxGridAngle& grid = Page().GridAngle();
    for (const auto& [angle, snapped] : {std::pair{93, 90}, {95, 95}, {85, 85}, {358, 360}, {2, 0}, {449, 449}})
        EXPECT_EQ(grid.Align(angle), snapped);
    grid.SetStep(1e-30f);
    EXPECT_NEAR(grid.Align(200), 195, 0.01);
}

}  // namespace
}  // namespace vidomir
