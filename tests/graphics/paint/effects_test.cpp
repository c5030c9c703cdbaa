#include "graphics/paint/effects.h"

#include "graphics/paint/collections.h"
#include "platform/raster/drawing.h"
#include "tests/fixtures/documents.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {
namespace {

// A red block in the middle of a transparent buffer.
class Effects : public testing::Test {
protected:
    static constexpr TFloatRect kContent{40, 20, 160, 50};

    template <typename T>
    T& Add(bool percent = false) {
        T& effect = CreateItem<T>(*FEffects);
        effect.SetEnable(true);
        effect.SetPersent(percent);
        return effect;
    }

    TBitmap32 Applied() {
        TBitmap32 buffer = Surface(200, 100);
        FillRect(buffer, MakeRect(kContent), kRed);
        FEffects->Apply(buffer, kContent);
        return buffer;
    }

    const TLvxPtr<TLvxEffectCollection> FEffects = Create<TLvxEffectCollection>();
};

TEST_F(Effects, TheBorderAddsUpTheEnabledEffectsOfAbsoluteSize) {
    auto& shadow = Add<TLvxEffectShadow>();
    shadow.SetOffset({3, -2});
    shadow.SetSmooth(4);
    EXPECT_EQ(FEffects->CalcBorder(), (TFloatRect{6, 8, 9, 6}));

    Add<TLvxEffectGlow>().SetSmooth(2.4f);
    Add<TLvxEffectReflect>();
    Add<TLvxEffectConture>(true);
    Add<TLvxEffectConture>().SetEnable(false);
    auto& frame = Add<TLvxEffectFrame>();
    frame.SetSegmentWidth(100);
    EXPECT_EQ(FEffects->CalcBorder(), (TFloatRect{9, 11, 12, 12}));

    frame.SetMode(TLvxEffectFrameMode::efm_Segment);
    shadow.SetMode(TLvxEffectShadowMode::esm_Inner);
    EXPECT_EQ(FEffects->CalcBorder(), (TFloatRect{103, 103, 103, 106}));
}

TEST_F(Effects, EachOutlineGoesAroundTheOneBeforeAndABleedExtendsThem) {
    auto& idle = Add<TLvxEffectBleed>();
    EXPECT_EQ(InkBounds(Applied()), MakeRect(kContent));
    idle.Free();

    Add<TLvxEffectConture>().SetColor(0x100000FF);
    Add<TLvxEffectConture>().SetSize({1, 2, 3, 4});
    EXPECT_EQ(InkBounds(Applied()), QRect(37, 16, 128, 40));
    EXPECT_EQ(Applied().Pixel(38, 18), kBlue);

    Add<TLvxEffectBleed>();
    EXPECT_EQ(Applied().Pixel(0, 0), kWhite32);
    EXPECT_EQ(Applied().Pixel(199, 99), kWhite32);
    EXPECT_EQ(Applied().Pixel(100, 30), kRed);
}

TEST_F(Effects, AnOutlineInPercentShrinksTheContent) {
    Add<TLvxEffectConture>(true).SetSize(TFloatRect::Uniform(0.1f));
    TBitmap32 buffer = Surface(200, 100);
    buffer.Clear(kRed);
    FEffects->Apply(buffer, {});
    EXPECT_EQ(buffer.Pixel(9, 10), kWhite32);
    EXPECT_EQ(buffer.Pixel(10, 10), kRed);
    EXPECT_EQ(buffer.Pixel(189, 89), kRed);
    EXPECT_EQ(buffer.Pixel(189, 90), kWhite32);
}

TEST_F(Effects, AShadowLiesBehindTheContentOrInsideIt) {
    auto& shadow = Add<TLvxEffectShadow>();
    shadow.SetColor(kBlue);
    shadow.SetOffset({20, 10});
    shadow.SetSmooth(4);
    shadow.SetTransparent(0.5f);
    const TBitmap32 soft = Applied();
    EXPECT_EQ(soft.Pixel(100, 45), kRed);
    EXPECT_THAT(soft.Pixel(170, 45), IsAbout(0x800000FF));
    EXPECT_NEAR(qAlpha(soft.Pixel(180, 45)), 55, 15);
    EXPECT_EQ(qAlpha(soft.Pixel(45, 55)), 1);

    shadow.SetMode(TLvxEffectShadowMode::esm_Inner);
    const TBitmap32 inner = Applied();
    EXPECT_EQ(InkBounds(inner), MakeRect(kContent));
    EXPECT_EQ(inner.Pixel(45, 40), kBlue);
    EXPECT_EQ(inner.Pixel(150, 45), kRed);
}

TEST_F(Effects, AGlowInPercentSurroundsTheContentAndEnlargesTheBuffer) {
    Add<TLvxEffectGlow>(true).SetSmooth(0.05f);
    const TBitmap32 buffer = Applied();
    ASSERT_EQ(buffer.Size(), QSize(240, 120));
    const TColor32 left = buffer.Pixel(58, 45);
    EXPECT_EQ(left, buffer.Pixel(181, 45));
    EXPECT_EQ(WithAlpha(left, 255), 0xFFFFFF00);
    EXPECT_NEAR(qAlpha(left), 85, 25);
}

TEST_F(Effects, AReflectionFadesOutTwoThirdsOfTheWayDown) {
    auto& reflection = Add<TLvxEffectReflect>();
    reflection.SetDepth(40);
    const TBitmap32 buffer = Applied();
    EXPECT_EQ(buffer.Pixel(100, 50), kRed);
    EXPECT_THAT(buffer.Pixel(100, 60), IsAbout(0x7FFF0000));
    EXPECT_EQ(qAlpha(buffer.Pixel(100, 70)), 0);

    reflection.SetPersent(true);
    reflection.SetOffset(0);
    reflection.SetDepth(1);
    const TBitmap32 squeezed = Applied();
    EXPECT_EQ(squeezed.Pixel(100, 12), kRed);
    EXPECT_NEAR(qAlpha(squeezed.Pixel(100, 77)), 45, 10);
}

TEST_F(Effects, SizesAreBoundedByTheirModeAndMissingOnesReadAsStoredDefaults) {
    ASSERT_TRUE(ReadXml(*FEffects, R"(<TLvxEffectCollection>
        <TLvxEffectConture/><TLvxEffectGlow Smooth="1e30"/><TLvxLayerText/>
        <TLvxEffectShadow Persent="-1" Smooth="50" Offset.X="-3" Offset.Y="0.5"/></TLvxEffectCollection>)"));
    EXPECT_EQ(FEffects->Count(), 3);
    EXPECT_EQ(FEffects->FindIs<TLvxEffectConture>()->Size(), TFloatRect::Uniform(10));
    EXPECT_EQ(FEffects->FindIs<TLvxEffectGlow>()->Color(), kBlack32);
    EXPECT_EQ(FEffects->FindIs<TLvxEffectGlow>()->Smooth(), 10000);
    EXPECT_EQ(FEffects->FindIs<TLvxEffectShadow>()->Smooth(), 1);
    EXPECT_EQ(FEffects->FindIs<TLvxEffectShadow>()->Offset(), (TFloatPoint{0, 0.5f}));
    EXPECT_FALSE(Applied().Empty());
}

TEST(MaskFilter, KeepsTheContentUnderWhiteInsideItsRectangle) {
    const auto filters = Create<TLvxFilterCollection>();
    auto& mask = CreateItem<TLvxFilterMask>(*filters);
    mask.SetEnable(true);
    const auto alphas = [&](TLvxFilterType types) {
        TBitmap32 buffer(60, 10, 0xC0FF0000);
        filters->Apply(buffer, {20, 0, 60, 10}, types);
        return std::array{qAlpha(buffer.Pixel(10, 5)), qAlpha(buffer.Pixel(30, 5)), qAlpha(buffer.Pixel(50, 5))};
    };
    EXPECT_EQ(alphas(TLvxFilterType::ft_Pre), (std::array{192, 192, 192}));
    mask.Image().SetFileName(TwoColorPicture({8, 8}, kBlack32, kWhite32));
    EXPECT_EQ(alphas(TLvxFilterType::ft_Pre), (std::array{192, 0, 192}));
    EXPECT_EQ(alphas(TLvxFilterType::ft_Post), (std::array{192, 192, 192}));
    mask.SetInverse(true);
    EXPECT_EQ(alphas(TLvxFilterType::ft_Pre), (std::array{192, 192, 0}));
}

}  // namespace
}  // namespace vidomir::test
