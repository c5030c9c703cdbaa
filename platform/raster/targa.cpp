#include "platform/raster/targa.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <vector>

#include "platform/system/files.h"

namespace vidomir {
namespace {

constexpr qint64 kChunkBytes = 64 << 10;

enum TTargaType : uchar { ttMapped = 1, ttTrueColour = 2, ttGrey = 3, ttRle = 8 };

struct THeader {
    uchar IdLength = 0;
    uchar MapType = 0;
    uchar Type = 0;
    quint16 MapFirst = 0;
    quint16 MapLength = 0;
    uchar MapBits = 0;
    int Width = 0;
    int Height = 0;
    uchar Bits = 0;
    uchar Descriptor = 0;

    uchar Kind() const { return Type & ~ttRle; }
    bool Rle() const { return Type & ttRle; }
    bool TopDown() const { return Descriptor & 0x20; }
    bool RightToLeft() const { return Descriptor & 0x10; }
    bool HasAlpha() const { return (Descriptor & 0x0F) > 0; }
    int PixelBytes() const { return (Bits + 7) / 8; }

    bool Supported() const {
        const auto colourBits = [](uchar bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; };
        switch (Kind()) {
            case ttTrueColour: return MapType == 0 && colourBits(Bits);
            case ttGrey: return MapType == 0 && Bits == 8;
            case ttMapped: return MapType == 1 && Bits == 8 && colourBits(MapBits) && MapFirst + MapLength <= 256;
            default: return false;
        }
    }
};

THeader ReadHeader(const QByteArray& bytes) {
    const auto at = [&](int offset) { return static_cast<uchar>(bytes[offset]); };
    const auto word = [&](int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); };
    return {.IdLength = at(0),
            .MapType = at(1),
            .Type = at(2),
            .MapFirst = word(3),
            .MapLength = word(5),
            .MapBits = at(7),
            .Width = word(12),
            .Height = word(14),
            .Bits = at(16),
            .Descriptor = at(17)};
}

// Hands out the file's bytes in small pieces.
class TByteReader {
public:
    explicit TByteReader(QFile& file) : FFile(file) {}

    // False at the end of the file.
    bool Read(uchar* target, int count) {
        for (int done = 0; done < count;) {
            if (FAt == FBuffer.size()) {
                FBuffer = FFile.read(kChunkBytes);
                FAt = 0;
                if (FBuffer.isEmpty())
                    return false;
            }
            const auto piece = std::min<qsizetype>(count - done, FBuffer.size() - FAt);
            std::memcpy(target + done, FBuffer.constData() + FAt, piece);
            FAt += piece;
            done += static_cast<int>(piece);
        }
        return true;
    }

private:
    QFile& FFile;
    QByteArray FBuffer;
    qsizetype FAt = 0;
};

QRgb Colour(const uchar* bytes, int bits, bool alpha) {
    switch (bits) {
        case 8: return qRgb(bytes[0], bytes[0], bytes[0]);
        case 15:
        case 16: {
            const int value = bytes[0] | bytes[1] << 8;
            const auto five = [](int channel) { return (channel & 31) * 255 / 31; };
            return qRgba(five(value >> 10), five(value >> 5), five(value),
                         !alpha || bits == 15 || value & 0x8000 ? 255 : 0);
        }
        case 24: return qRgb(bytes[2], bytes[1], bytes[0]);
        default: return qRgba(bytes[2], bytes[1], bytes[0], alpha ? bytes[3] : 255);
    }
}

// The pixels of the file in its own order, run-length encoded or not; a run may go on into the next row.
class TPixelReader {
public:
    TPixelReader(TByteReader& bytes, const THeader& header, const std::array<QRgb, 256>& map)
        : FBytes(bytes), FHeader(header), FMap(map) {}

    bool Next(QRgb& pixel) {
        if (!FHeader.Rle())
            return ReadOne(pixel);
        if (FLeft == 0) {
            uchar packet = 0;
            if (!FBytes.Read(&packet, 1))
                return false;
            FLeft = (packet & 0x7F) + 1;
            FRepeat = packet & 0x80;
            if (FRepeat && !ReadOne(FPixel))
                return false;
        }
        --FLeft;
        if (!FRepeat)
            return ReadOne(pixel);
        pixel = FPixel;
        return true;
    }

private:
    bool ReadOne(QRgb& pixel) {
        uchar bytes[4] = {};
        if (!FBytes.Read(bytes, FHeader.PixelBytes()))
            return false;
        pixel = FHeader.Kind() == ttMapped ? FMap[bytes[0]] : Colour(bytes, FHeader.Bits, FHeader.HasAlpha());
        return true;
    }

    TByteReader& FBytes;
    const THeader& FHeader;
    const std::array<QRgb, 256>& FMap;
    int FLeft = 0;
    bool FRepeat = false;
    QRgb FPixel = 0;
};

}  // namespace

QImage ReadTarga(const QString& fileName, int divisor, qint64 maxPixels) {
    QFile file(fileName);
    if (!FileExists(fileName) || !file.open(QFile::ReadOnly) || divisor < 1)
        return {};
    const QByteArray start = file.read(18);
    if (start.size() < 18)
        return {};
    const THeader header = ReadHeader(start);
    if (!header.Supported() || header.Width == 0 || header.Height == 0 ||
        qint64{header.Width} * header.Height > maxPixels || header.Width < divisor || header.Height < divisor)
        return {};

    TByteReader bytes(file);
    std::vector<uchar> skipped(header.IdLength);
    if (!bytes.Read(skipped.data(), header.IdLength))
        return {};
    std::array<QRgb, 256> map{};
    if (header.MapType == 1) {
        const int entryBytes = (header.MapBits + 7) / 8;
        for (int index = 0; index < header.MapLength; ++index) {
            uchar entry[4] = {};
            if (!bytes.Read(entry, entryBytes))
                return {};
            // The pixels name the entries from the first one on.
            map[header.MapFirst + index] = Colour(entry, header.MapBits, header.HasAlpha());
        }
    }

    const int width = header.Width / divisor;
    const int height = header.Height / divisor;
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return {};
    // Premultiplied, so that the colour of a pixel that cannot be seen adds nothing to its block.
    std::vector<std::array<quint64, 4>> sums(width);
    const quint64 area = quint64(divisor) * divisor;
    TPixelReader pixels(bytes, header, map);
    for (int y = 0; y < height * divisor; ++y) {
        for (int x = 0; x < header.Width; ++x) {
            QRgb pixel = 0;
            if (!pixels.Next(pixel))
                return {};
            if (x >= width * divisor)
                continue;
            const quint64 alpha = qAlpha(pixel);
            std::array<quint64, 4>& sum = sums[x / divisor];
            sum[0] += qRed(pixel) * alpha;
            sum[1] += qGreen(pixel) * alpha;
            sum[2] += qBlue(pixel) * alpha;
            sum[3] += alpha;
        }
        if (y % divisor != divisor - 1)
            continue;
        const int row = header.TopDown() ? y / divisor : height - 1 - y / divisor;
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
        for (int x = 0; x < width; ++x) {
            const std::array<quint64, 4>& sum = sums[x];
            const auto channel = [&](int index) { return static_cast<int>(sum[index] / 255 / area); };
            line[header.RightToLeft() ? width - 1 - x : x] =
                qRgba(channel(0), channel(1), channel(2), static_cast<int>(sum[3] / area));
        }
        std::ranges::fill(sums, std::array<quint64, 4>{});
    }
    return picture;
}

}  // namespace vidomir
