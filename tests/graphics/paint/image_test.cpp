#include "graphics/paint/image.h"

#include "graphics/paint/graphic_geometry.h"
#include "graphics/paint/pixels.h"
#include "tests/fixtures/documents.h"
#include "tests/fixtures/pixels.h"

namespace vidomir::test {
namespace {

TEST(Image, LoadsItsCropAndHoldsPixelsOnlyInsideCacheBrackets) {
    const auto image = Create<TLvxImage>();
    image->SetCrop({0.5f, -1, 0.75f, 2});
    ASSERT_TRUE(image->LoadImageEn(TwoColorPicture({400, 200}), true));
    EXPECT_EQ(image->Bitmap().Size(), QSize(100, 200));
    EXPECT_EQ(image->Bitmap().Pixel(0, 0), kBlue);

    EXPECT_FALSE(image->LoadImageEn(PutFile(NewFolder() + "bad.png", "\x89PNG\r\n\x1a\nrubbish"), true));
    EXPECT_TRUE(image->Bitmap().Empty());
    {
        const TLvxCacheScope outer(*image, Surface(10, 10));
        { const TLvxCacheScope inner(*image, Surface(10, 10)); }
        EXPECT_FALSE(image->Bitmap().Empty());
    }
    EXPECT_TRUE(image->Bitmap().Empty());
}

TEST(Image, SavesThumbnailsAndAlphaOnRequest) {
    const QString folder = NewFolder() + "new/";
    const auto image = Create<TLvxImage>();
    EXPECT_FALSE(image->SaveImageEn(folder + "empty.png"));

    image->Bitmap() = TBitmap32(480, 640, 0x80FF0000);
    ASSERT_TRUE(image->SaveImageEn(folder + "small.jpg", 320));
    EXPECT_EQ(TLvxImage::LoadImageEnSize(folder + "small.jpg"), QSize(240, 320));

    const auto options = Create<TLvxImageParam>();
    options->Alpha = true;
    ASSERT_TRUE(image->SaveImageEn(folder + "clear.png", options.get()) && image->SaveImageEn(folder + "solid.png"));
    EXPECT_EQ(ReadPicture(folder + "clear.png").pixel(0, 0), 0x80FF0000);
    EXPECT_EQ(ReadPicture(folder + "solid.png").pixel(0, 0), kRed);
}

TEST(Image, FitsTheObjectToThePictureOrThePictureToTheObject) {
    const auto graphic = Create<TLvxGraphic1>();
    const auto image = Create<TLvxImage>();
    image->SetFileName(TwoColorPicture({400, 200}));
    image->SetAutoCrop(true);
    image->ApplyTo(*graphic);
    EXPECT_THAT(image->Crop(), IsNear(TFloatRect{0.25f, 0, 0.75f, 1}));

    image->SetAutoCrop(false);
    image->ApplyTo(*graphic);
    EXPECT_EQ(graphic->Location(), (TFloatRect{0, 25, 100, 75}));
    image->SetFileName(TwoColorPicture({30, 30}));
    image->ApplyTo(*graphic);
    EXPECT_EQ(graphic->Location(), (TFloatRect{25, 25, 75, 75}));
}

TEST(Image, APictureIsStretchedCentredOrCut) {
    using enum TLvxPictureMode;
    const auto picture = Create<TLvxPicture>();
    picture->SetFileName(TwoColorPicture({100, 50}, kRed, 0));
    for (const auto& [mode, ink] : {std::pair{pm_Stretch, QRect(0, 0, 100, 200)},
                                    {pm_Center, QRect(0, 50, 100, 100)},
                                    {pm_Fit, QRect(0, 0, 100, 200)}}) {
        TBitmap32 buffer = Surface(200, 200);
        picture->SetMode(mode);
        picture->Draw(buffer);
        EXPECT_EQ(InkBounds(buffer), ink);
    }
}

TEST(Image, ATextureCoversTheBufferAtAnyScale) {
    const auto texture = Create<TLvxTexture>();
    texture->SetFileName(TwoColorPicture({20, 20}));
    for (const float scale : {0.0f, 3.0f, 0.3f}) {
        TBitmap32 buffer = Surface(100, 50);
        texture->SetScale(scale);
        texture->Draw(buffer);
        EXPECT_EQ(InkBounds(buffer), buffer.BoundsRect()) << scale;
        if (scale == 0.3f) {
            EXPECT_THAT(buffer.Pixel(95, 40), IsAbout(kRed));
            EXPECT_THAT(buffer.Pixel(85, 40), IsAbout(kBlue));
        }
    }
}

TEST(Pixels, FlipAndMaskWorkInsideTheClipRectangleOnly) {
    TBitmap32 bitmap(4, 1, kRed);
    bitmap.SetPixel(1, 0, kBlue);
    bitmap.SetClipRect({1, 0, 3, 1});
    FlipBitmap(bitmap, true, false);
    LuminanceToAlpha(bitmap, TBitmap32(1, 1, kWhite32), false, true);
    EXPECT_THAT(std::vector(bitmap.ScanLine(0), bitmap.ScanLine(0) + 4),
                testing::ElementsAre(kRed, 0x00FF0000, kRed, kBlue));
}

}  // namespace
}  // namespace vidomir::test
