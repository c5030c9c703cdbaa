#include "platform/raster/bitmap32.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

TEST(Bitmap32, DrawsByModeMasterAlphaAndClip) {
    struct TCase {
        TDrawMode Draw;
        TCombineMode Combine;
        int MasterAlpha;
        TColor32 Source, Target, Expected;
    };
    using enum TDrawMode;
    using enum TCombineMode;
    for (const TCase& c : {TCase{dmOpaque, cmBlend, 10, 0x80FF0000, kWhite32, 0x80FF0000},
                           TCase{dmBlend, cmBlend, 255, 0x80FF4000, 0xFF0000FF, 0xFF80207F},
                           TCase{dmBlend, cmBlend, 51, kWhite32, kBlack32, 0xFF333333},
                           TCase{dmBlend, cmMerge, 255, 0x80FF0000, 0x00000000, 0x80FF0000}}) {
        TBitmap32 source(2, 1, c.Source);
        source.SetDrawMode(c.Draw);
        source.SetCombineMode(c.Combine);
        source.SetMasterAlpha(c.MasterAlpha);
        TBitmap32 target(2, 1, c.Target);
        target.SetClipRect({1, 0, 5, 5});
        target.Draw(0, 0, source);
        EXPECT_EQ(target.Pixel(0, 0), c.Target);
        EXPECT_EQ(target.Pixel(1, 0), c.Expected);
    }
}

TEST(Bitmap32, DraftResamplerAveragesWhenItShrinks) {
    TBitmap32 stripes(64, 64, kBlack32);
    for (int y = 0; y < 64; y += 2)
        std::fill_n(stripes.ScanLine(y), 64, kWhite32);
    stripes.SetResampler(TResampler::TDraftResampler);
    TBitmap32 small(8, 8);
    small.Draw(small.BoundsRect(), stripes);
    EXPECT_NEAR(qGreen(small.Pixel(4, 4)), 127, 3);
}

TEST(Bitmap32, StretchesOnlyWhatIsSeenOfAHugeTarget) {
    TBitmap32 source(2, 1, 0xFFFF0000);
    source.SetPixel(1, 0, 0xFF00FF00);
    TBitmap32 target(10, 10);
    target.Draw(QRect(5 - 15'000, -15'000, 30'000, 30'000), source);
    EXPECT_EQ(target.Pixel(0, 5), 0xFFFF0000);
    EXPECT_EQ(target.Pixel(9, 5), 0xFF00FF00);
}

}  // namespace
}  // namespace vidomir::test
