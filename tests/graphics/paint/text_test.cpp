#include "graphics/paint/text.h"

#include "graphics/paint/graphic_geometry.h"
#include "tests/fixtures/documents.h"

namespace vidomir::test {
namespace {

using enum TLvxTextHAlign;
using enum TLvxTextVAlign;

TLvxPtr<TLvxText> MakeText(const QString& words, TLvxObject* owner = nullptr) {
    auto text = Create<TLvxText>(owner);
    text->SetHeight(40);
    text->SetText(words);
    return text;
}

TFloatRect Ink(const TLvxText& text, const TFloatRect& rect) {
    TPolygon32 outline;
    text.DrawPolygon(outline, rect);
    return outline.Bounds();
}

TEST(Text, TheBlockGrowsWithLinesSpacingAndScale) {
    const auto text = MakeText("Щука\r\n");
    const TFloatPoint line = text->CallSize(true);
    text->SetText("Щука\r\n\nЩука");
    const TFloatPoint three = text->CallSize(true);
    EXPECT_EQ(three.X, line.X);
    EXPECT_NEAR(three.Y, line.Y + 2 * 48.5, 1);

    text->SetLineOffset(0.5f);
    text->SetScale({2, 3});
    EXPECT_THAT(text->CallSize(false), IsNear(three + TFloatPoint{0, 2 * 0.2f * 40}));
    EXPECT_THAT(text->CallSize(true), IsNear(text->CallSize(false) * TFloatPoint{2, 3}));
    text->SetText({});
    EXPECT_EQ(text->CallSize(true), TFloatPoint{});
}

TEST(Text, IsAlignedMirroredAndTurnedInItsRectangle) {
    const auto text = MakeText("Ёж, fly!");
    text->SetStyle(fsItalic);
    const TFloatRect rect{0, 0, 400, 200};
    const TFloatPoint block = text->CallSize(true);
    const TFloatRect ink = Ink(*text, rect);
    EXPECT_THAT(ink.United(TFloatRect::At({}, block)), IsNear(TFloatRect::At({}, block)));

    text->SetHAlign(tah_Right);
    text->SetVAlign(tav_Bottom);
    EXPECT_THAT(Ink(*text, rect), IsNear(ink + (rect.Size() - block)));

    text->SetHAlign(tah_Center);
    text->SetVAlign(tav_Center);
    const TFloatRect centred = ink + (rect.Size() - block) / 2;
    const TFloatRect opposite = TFloatRect::Around(rect.Size() - centred.Center(), centred.Size());
    EXPECT_THAT(Ink(*text, {400, 200, 0, 0}), IsNear(opposite));
    text->SetAngle(-180);
    EXPECT_THAT(Ink(*text, rect), IsNear(opposite));
}

TEST(Text, ResizesItsOwnerAboutTheAlignedCorner) {
    const auto owner = Create<TLvxGraphic3>();
    owner->SetAngle(30);
    const auto text = MakeText("Раз", owner.get());
    const TFloatRect before = owner->Location();
    text->SetHAlign(tah_Right);
    EXPECT_EQ(owner->Location(), before);

    const TFloatPoint anchor = owner->GetCornerPosition(kTopRight);
    text->SetText("Раз, два\nи три");
    EXPECT_THAT(owner->ClientSize(), IsNear(text->CallSize(true)));
    EXPECT_THAT(owner->GetCornerPosition(kTopRight), IsNear(anchor));
    EXPECT_EQ(owner->CornerAlign(), kNoCorner);
}

TEST(Text, FitsARectangleByItsWidthOrByStretching) {
    const auto text = MakeText("Две строки\nтекста");
    const TFloatRect rect{10, 10, 210, 130};
    EXPECT_EQ(text->AdaptiveRect(rect, false), rect);
    EXPECT_EQ(text->Height(), 30);
    EXPECT_THAT(text->CallSize(true), IsNear(rect.Size()));

    const TFloatRect narrow{0, 0, 150, 150};
    const TFloatRect needed = text->AdaptiveRect(narrow, true);
    EXPECT_EQ(text->Scale(), (TFloatPoint{1, 1}));
    EXPECT_EQ(needed.Center(), narrow.Center());
    EXPECT_LE(needed.Width(), 150);
    text->SetHeight(text->Height() + 1);
    EXPECT_GT(text->CallSize(true).X, 150);

    text->AdaptiveRect({0, 0, 0, 10000}, true);
    EXPECT_EQ(text->Height(), 1);
}

TEST(Text, SurvivesStorageWhereMissingAttributesMeanCentredAndTight) {
    const auto text = MakeText("  <Раз> & \r\n\r\nдва ");
    text->SetStyle(fsBold);
    EXPECT_THAT(XmlOf(*text), testing::HasSubstr(R"(LineOffset="0.3" HAlign="0" VAlign="0" Bold="-1")"));
    const auto read = Create<TLvxText>();
    ASSERT_TRUE(ReadXml(*read, XmlOf(*text)));
    EXPECT_EQ(read->Strings(), (QStringList{"  <Раз> & ", "", "два "}));
    EXPECT_EQ(read->CallSize(true), text->CallSize(true));

    for (const QString blanks : {" ", "   ", "\t \r\n "}) {
        text->SetText(blanks);
        ASSERT_TRUE(ReadXml(*read, XmlOf(*text)));
        EXPECT_EQ(read->Text(), blanks);
    }

    ASSERT_TRUE(ReadXml(*read, "<TLvxText/>"));
    EXPECT_EQ(std::tuple(read->HAlign(), read->VAlign(), read->LineOffset(), read->Style()),
              std::tuple(tah_Center, tav_Center, 0.0f, TFontStyles()));
}

}  // namespace
}  // namespace vidomir::test
