#include "platform/raster/picture_cache.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

QString Picture(const QString& fileName, QRgb color) {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(color);
    EXPECT_TRUE(picture.save(fileName));
    return fileName;
}

TEST(PictureCache, EveryoneWhoAsksForAPictureGetsTheSamePixelsUntilTheFileChanges) {
    const QString file = Picture(NewFolder() + "a.png", 0xFFFF0000);
    const QImage first = CachedPicture(file, {64, 32});
    EXPECT_EQ(CachedPicture(file, {64, 32}).cacheKey(), first.cacheKey());
    EXPECT_EQ(CachedPictureSize(file), QSize(64, 32));
    // Another size is another decoding, as a reduced one would be.
    EXPECT_EQ(CachedPicture(file, {16, 8}).size(), QSize(16, 8));

    QFile::remove(file);
    Picture(file, 0xFF0000FF);
    const QImage second = CachedPicture(file, {64, 32});
    EXPECT_NE(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(second.pixel(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(CachedPicture(file + ".missing").isNull());
}

TEST(PictureCache, ADeferredPictureIsNotedAndDecodedElsewhere) {
    const QString file = Picture(NewFolder() + "a.png", 0xFF00FF00);
    std::vector<TPictureRequest> requests;
    {
        const TDeferredPictures deferred;
        EXPECT_TRUE(CachedPicture(file, {32, 16}).isNull());
        EXPECT_TRUE(CachedPicture(file, {32, 16}).isNull());
        requests = deferred.Requests();
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Wanted, QSize(32, 16));
    std::jthread([&] { DecodePictures(requests); }).join();
    const TDeferredPictures deferred;
    EXPECT_EQ(CachedPicture(file, {32, 16}).pixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(deferred.Requests().empty());
}

}  // namespace
}  // namespace vidomir::test
