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
    bool Usable() const { return canRead() && !format().startsWith("svg") && IsPlausible(size()); }
    QSize Turned(QSize size) const {
        return transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
    }
};

QImage ReadWithQt(const QString& fileName, QSize wanted) {
    TQtReader reader(fileName);
    if (!reader.Usable())
        return {};
    if (reader.format() == "jpeg" && !wanted.isEmpty()) {
        const QSize full = reader.size();
        wanted = reader.Turned(wanted);
        for (const int divisor : {8, 4, 2}) {
            if (full.width() / divisor >= wanted.width() && full.height() / divisor >= wanted.height()) {
                reader.setScaledSize({full.width() / divisor, full.height() / divisor});
                break;
            }
        }
    }
    return reader.read();
}

}  // namespace

QImage ReadPicture(const QString& fileName, QSize wanted) {
    if (!FileExists(fileName))
        return {};
    QImage picture = IsMetafile(fileName) ? RenderMetafile(fileName, wanted) : ReadWithQt(fileName, wanted);
    if (picture.isNull())
        picture = DecodeStillPicture(fileName, kMaxPixels);
    // Qt takes a name that ends in "@2x" for a hint about the display.
    picture.setDevicePixelRatio(1);
    return std::move(picture).convertToFormat(QImage::Format_ARGB32);
}

QSize ReadPictureSize(const QString& fileName) {
    if (FileExists(fileName) && !IsMetafile(fileName)) {
        if (const TQtReader reader(fileName); reader.Usable())
            return reader.Turned(reader.size());
    }
    return ReadPicture(fileName).size();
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
