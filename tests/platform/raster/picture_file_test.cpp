#include "platform/raster/picture_file.h"

#include <QDataStream>

#include "tests/fixtures/metafiles.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

QByteArray Psd() {
    return "8BPS" + QByteArray::fromHex("0001 000000000000 0003 00000020 00000040 0008 0003") + QByteArray(14, 0) +
           QByteArray(64 * 32, '\xFF') + QByteArray(2 * 64 * 32, 0);
}

void ExpectRed(QRgb pixel) {
    EXPECT_TRUE(qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) < 16 && qAlpha(pixel) == 255)
        << std::hex << pixel;
}

TEST(PictureFile, ReadsEveryRasterFormat) {
    const QString folder = NewFolder();
    QStringList arguments{"-f", "lavfi", "-i", "color=red:64x32,format=rgb24"};
    QStringList files{PutFile(folder + "a.psd", Psd())};
    for (const char* extension : {"jpg", "png", "bmp", "gif", "tif", "tga", "ico", "pcx", "jp2"})
        arguments << "-frames:v"
                  << "1" << files.emplace_back(folder + "a." + extension);
    RunTool("ffmpeg", arguments);
    files << PutFile(folder + "a.mask", FileContent(folder + "a.jpg"));

    for (const QString& file : files) {
        SCOPED_TRACE(file);
        const QImage picture = ReadPicture(file);
        ASSERT_EQ(picture.size(), QSize(64, 32));
        EXPECT_EQ(ReadPictureSize(file), QSize(64, 32));
        ExpectRed(picture.pixel(30, 15));
        EXPECT_TRUE(ReadPicture(PutFile(file, FileContent(file).left(12))).isNull());
    }
}

TEST(PictureFile, RendersMetafilesAtTheWantedWidthWithAlpha) {
    for (const auto& [name, content] : {std::pair{"a.wmf", Wmf()}, {"a.EMF", Emf()}}) {
        SCOPED_TRACE(name);
        const QImage picture = ReadPicture(PutFile(NewFolder() + name, content), {400, 300});
        ASSERT_EQ(picture.width(), 400);
        EXPECT_NEAR(picture.height(), 200, 4);
        ExpectRed(picture.pixel(100, 100));
        EXPECT_EQ(qAlpha(picture.pixel(300, 100)), 0);
        EXPECT_TRUE(ReadPicture(PutFile(NewFolder() + name, QByteArray(200, 'x'))).isNull());
    }
}

TEST(PictureFile, RefusesAbsurdDimensions) {
    const QByteArray bmp =
        "BM" + LittleEndian<quint32>({100, 0, 54, 40, 30000, 30000, 0x180001, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ReadPicture(PutFile(NewFolder() + "a.bmp", bmp)).isNull());
    EXPECT_TRUE(
        ReadPicture(PutFile(NewFolder() + "a.psd", Psd().replace(14, 8, QByteArray::fromHex("00007000 00007000"))))
            .isNull());
}

TEST(PictureFile, LooksAtTheSizeBeforeReadingAFile) {
    // Pictures of 64 x 32, each 3 GB long with what follows: a TGA is read as far as its pixels go, the
    // others are taken whole by their decoders and refused.
    const QByteArray tga = QByteArray::fromHex("00000A000000000000000000 4000 2000 1820");
    const QByteArray pcx = QByteArray::fromHex("0A050108 0000 0000 3F00 1F00") + QByteArray(116, 0);
    const QString folder = NewFolder();
    for (const auto& [name, header, size] : {std::tuple{"a.tga", tga, QSize(64, 32)},
                                             {"a.pcx", pcx, QSize(0, 0)},
                                             {"a.psd", Psd().left(26), QSize(0, 0)}}) {
        SCOPED_TRACE(name);
        const QString file = PutSparseFile(folder + name, header, qint64{3} << 30);
        EXPECT_EQ(ReadPictureSize(file), QSize(64, 32));
        EXPECT_EQ(ReadPicture(file).size(), size);
        EXPECT_EQ(ReadPicture(PutSparseFile(file, header, qint64{8} << 30), {20, 10}).size(), size / 2);
    }
    EXPECT_LT(PeakMemoryMib(), 1024);
}

TEST(PictureFile, MetafilesDrawOnlyWhatTheyHoldAndTheirTextsAsText) {
    // A picture beside them that a text could name, and texts that would break out of an unescaped one.
    const QString outside = NewFolder() + "outside.png";
    QImage green(200, 100, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(outside));
    const QString image = QString(R"(<image xlink:href="%1" x="0" y="0" width="200" height="100"/>)").arg(outside);
    const QStringList texts{"a < b & c > d", image, "A]]>" + image + "<![CDATA[B", "A</text>\n" + image + "<text>B"};

    for (const QString& text : texts) {
        for (const auto& [name, content] : {std::pair{"a.wmf", Wmf(text.toUtf8())}, {"a.emf", Emf(text)}}) {
            SCOPED_TRACE(name + (": " + text).toStdString());
            const QImage picture = ReadPicture(PutFile(NewFolder() + name, content), {400, 200});
            ASSERT_FALSE(picture.isNull());
            // libwmf makes room for a long text, so the drawing's own red may lie anywhere.
            int own = 0;
            int outsideColour = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    own += qRed(pixel) > 240 && qGreen(pixel) < 16;
                    outsideColour += qGreen(pixel) > 200 && qRed(pixel) < 50;
                }
            }
            EXPECT_GT(own, 100);
            EXPECT_EQ(outsideColour, 0);
        }
    }
}

// A picture far larger than a page, as a template may carry: 8000 x 8000, run-length encoded, each quarter its
// own colour.
QString HugeTarga(const QString& folder) {
    const QString file = folder + "huge.tga";
    RunTool("ffmpeg",
            {"-v", "error", "-f", "lavfi", "-i", "color=red:4000x4000", "-f", "lavfi", "-i", "color=0x00FF00:4000x4000",
             "-filter_complex", "[0][1]hstack,split[a][b];[a][b]vstack", "-frames:v", "1", "-pix_fmt", "bgra", file});
    return file;
}

TEST(PictureFile, AHugePictureIsMeasuredByItsHeaderAndReadAtTheSizeWanted) {
    const QString file = HugeTarga(NewFolder());
    EXPECT_EQ(ReadPictureSize(file), QSize(8000, 8000));
    // The smallest halving that covers the wanted size, as a JPEG decoder reduces.
    const QImage picture = ReadPicture(file, {300, 200});
    ASSERT_EQ(picture.size(), QSize(500, 500));
    ExpectRed(picture.pixel(10, 10));
    EXPECT_TRUE(qGreen(picture.pixel(490, 10)) > 240 && qRed(picture.pixel(490, 10)) < 16);
    // The picture was never held whole: that would take 244 MiB.
    EXPECT_LT(PeakMemoryMib(), 200);

    // A camera's photograph of 24 million pixels is no such danger, and comes as large as a page needs.
    const QString photo = NewFolder() + "photo.jpg";
    RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=red:6000x4000", "-frames:v", "1", photo});
    EXPECT_EQ(ReadPictureSize(photo), QSize(6000, 4000));
    EXPECT_EQ(ReadPicture(photo, {720, 480}).size(), QSize(750, 500));
    EXPECT_EQ(ReadPicture(photo).size(), QSize(6000, 4000));
}

TEST(PictureFile, WritesAlphaOnlyWhenAskedAndReadsJpegReduced) {
    const QString folder = NewFolder();
    QImage picture(640, 480, QImage::Format_ARGB32);
    picture.fill(0x80FF0000);
    ASSERT_TRUE(WritePicture(folder + "a.png", picture, {.Alpha = true}));
    EXPECT_EQ(ReadPicture(folder + "a.png").pixel(0, 0), 0x80FF0000);
    ASSERT_TRUE(WritePicture(folder + "a.jpg", picture));
    const QImage reduced = ReadPicture(folder + "a.jpg", {150, 100});
    EXPECT_EQ(reduced.size(), QSize(160, 120));
    ExpectRed(reduced.pixel(0, 0));
    EXPECT_FALSE(WritePicture(folder + "a.unknown", picture));
}

}  // namespace
}  // namespace vidomir::test
