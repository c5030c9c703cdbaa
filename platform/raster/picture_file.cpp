#include "platform/raster/picture_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "platform/media/still_picture.h"
#include "platform/raster/metafile.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// As 32-bit pixels, the 256 MiB that Qt's readers allow themselves.
constexpr qint64 kMaxPixels = 64 << 20;

bool IsPlausible(QSize size) {
    return !size.isEmpty() && qint64{size.width()} * size.height() <= kMaxPixels;
}

// One of Qt's plug-ins, chosen by the file's content.
class TQtReader : public QImageReader {
public:
    explicit TQtReader(const QString& fileName) : QImageReader(fileName) {
        setDecideFormatFromContent(true);
        // Cameras store upright photos on their side, with a note to turn them.
        setAutoTransform(true);
    }

    // SVG can name other files, and is no format of ours.
    bool Known() const { return canRead() && !format().startsWith("svg"); }
    bool Usable() const { return Known() && IsPlausible(size()); }
    QSize Turned(QSize size) const {
        return transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
    }
};

// The smallest of the picture's halvings that still covers the wanted size, as a JPEG decoder reduces; the
// picture's own size when nothing is wanted. What the page shows is then drawn from no more than twice its
// pixels.
QSize Reduced(QSize full, QSize wanted) {
    if (wanted.isEmpty())
        return full;
    QSize reduced = full;
    while (reduced.width() / 2 >= wanted.width() && reduced.height() / 2 >= wanted.height())
        reduced /= 2;
    return reduced;
}

// Null when Qt does not know the format, or cannot decode what it knows.
QImage ReadWithQt(TQtReader& reader, QSize wanted) {
    const QSize full = reader.size();
    if (const QSize reduced = Reduced(full, reader.Turned(wanted)); reduced != full)
        reader.setScaledSize(reduced);
    return reader.read();
}

QImage ReadRaster(const QString& fileName, QSize wanted) {
    TQtReader reader(fileName);
    if (reader.Known()) {
        // What Qt refuses for its size is refused, and not handed to another decoder.
        if (!reader.Usable())
            return {};
        if (QImage picture = ReadWithQt(reader, wanted); !picture.isNull())
            return picture;
    }
    const QSize full = StillPictureSize(fileName);
    return IsPlausible(full) ? DecodeStillPicture(fileName, kMaxPixels, Reduced(full, wanted)) : QImage();
}

}  // namespace

QImage ReadPicture(const QString& fileName, QSize wanted) {
    if (!FileExists(fileName))
        return {};
    QImage picture = IsMetafile(fileName) ? RenderMetafile(fileName, wanted) : ReadRaster(fileName, wanted);
    // Qt takes a name that ends in "@2x" for a hint about the display.
    picture.setDevicePixelRatio(1);
    return std::move(picture).convertToFormat(QImage::Format_ARGB32);
}

QSize ReadPictureSize(const QString& fileName) {
    if (!FileExists(fileName))
        return {};
    if (IsMetafile(fileName))
        return MetafileSize(fileName);
    if (const TQtReader reader(fileName); reader.Known())
        return reader.Usable() ? reader.Turned(reader.size()) : QSize();
    const QSize size = StillPictureSize(fileName);
    return IsPlausible(size) ? size : QSize();
}

bool WritePicture(const QString& fileName, const QImage& picture, const TPictureOptions& options) {
    QBuffer encoded;
    QImageWriter writer(&encoded, ExtensionOf(fileName).mid(1).toLower().toLatin1());
    if (writer.format() == "jpg" || writer.format() == "jpeg") {
        writer.setQuality(options.JpegQuality);
        writer.setOptimizedWrite(options.JpegOptimize);
    }
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    return writer.write(options.Alpha ? straight : straight.convertToFormat(QImage::Format_RGB32)) &&
           TryWriteWholeFile(fileName, encoded.data(), options.Owner);
}

}  // namespace vidomir
