#include "platform/raster/picture_file.h"

#include <QDataStream>

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

template <typename T, typename TNumbers = std::initializer_list<qint64>>
QByteArray LittleEndian(const TNumbers& numbers) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    for (const qint64 number : numbers)
        stream << static_cast<T>(number);
    return bytes;
}

// Both drawings are 200 x 100 with a red left half, and the text, if any, in the right half.
QByteArray Wmf(const QByteArray& text = {}) {
    const QByteArray window = LittleEndian<quint16>({5, 0, 0x20B, 0, 0, 5, 0, 0x20C, 100, 200});
    const QByteArray brush = LittleEndian<quint16>({7, 0, 0x2FC, 0, 0xFF, 0, 0, 4, 0, 0x12D, 0});
    const QByteArray half = LittleEndian<quint16>({7, 0, 0x41B, 100, 100, 0, 0});
    // libwmf crops to what is drawn.
    const QByteArray corner = LittleEndian<quint16>({7, 0, 0x41B, 100, 200, 95, 195});
    const QByteArray padded = text.size() % 2 ? text + '\0' : text;
    const qint64 textWords = 6 + padded.size() / 2;
    const QByteArray textOut = text.isEmpty() ? QByteArray()
                                              : LittleEndian<quint16>({textWords, 0, 0x521, text.size()}) + padded +
                                                    LittleEndian<quint16>({50, 110});
    const QByteArray records = window + brush + half + corner + textOut + LittleEndian<quint16>({3, 0, 0});
    return LittleEndian<quint16>({0xCDD7, 0x9AC6, 0, 0, 0, 200, 100, 72, 0, 0, 0xCDD7 ^ 0x9AC6 ^ 200 ^ 100 ^ 72}) +
           LittleEndian<quint16>({1, 9, 0x300, 9 + records.size() / 2, 0, 1, std::max<qint64>(7, textWords), 0, 0}) +
           records;
}

QByteArray Emf(const QString& text = {}) {
    QByteArray records = LittleEndian<quint32>({39, 24, 1, 0, 0xFF, 0, 37, 12, 1,  // brush
                                                43, 24, 0, 0, 100, 100});          // rectangle
    if (!text.isEmpty()) {
        QByteArray string(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        string.append(QByteArray(string.size() % 4, 0));
        const qint64 size = 76 + string.size() + 4 * text.size();
        records += LittleEndian<quint32>({84, size, 0, 0, 200, 100, 1, 0x3F800000, 0x3F800000, 110, 50, text.size(), 76,
                                          0, 0, 0, 200, 100, 76 + string.size()}) +
                   string + LittleEndian<quint32>(std::vector<qint64>(text.size(), 8));
    }
    records += LittleEndian<quint32>({14, 20, 0, 16, 20});  // end
    return LittleEndian<quint32>({1,
                                  88,
                                  0,
                                  0,
                                  200,
                                  100,
                                  0,
                                  0,
                                  5000,
                                  2500,
                                  0x464D4520,
                                  0x10000,
                                  88 + records.size(),
                                  text.isEmpty() ? 5 : 6,
                                  2,
                                  0,
                                  0,
                                  0,
                                  1000,
                                  1000,
                                  250,
                                  250}) +
           records;
}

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
    // Pictures of 64 x 32 in the formats that a decoder takes whole, each 3 GB long with what follows.
    const QByteArray tga = QByteArray::fromHex("00000A000000000000000000 4000 2000 1820");
    const QByteArray pcx = QByteArray::fromHex("0A050108 0000 0000 3F00 1F00") + QByteArray(116, 0);
    const QString folder = NewFolder();
    for (const auto& [name, header] : {std::pair{"a.tga", tga}, {"a.pcx", pcx}, {"a.psd", Psd().left(26)}}) {
        SCOPED_TRACE(name);
        const QString file = PutSparseFile(folder + name, header, qint64{3} << 30);
        EXPECT_EQ(ReadPictureSize(file), QSize(64, 32));
        EXPECT_TRUE(ReadPicture(file).isNull());
        EXPECT_TRUE(ReadPicture(PutSparseFile(file, header, qint64{8} << 30), {20, 10}).isNull());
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
