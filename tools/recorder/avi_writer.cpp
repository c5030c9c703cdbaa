#include "tools/recorder/avi_writer.h"

#include <cstring>

#include <zlib.h>

#include "platform/system/files.h"
#include "tools/recorder/riff.h"

namespace vidomir {
namespace {

using namespace riff;

constexpr quint32 kHasIndexFlag = 0x10;
constexpr quint32 kKeyFrameFlag = 0x10;
constexpr int kBlockSide = 16;

bool BlockChanged(const QImage& picture, const QImage& previous, const QRect& block) {
    for (int y = block.top(); y <= block.bottom(); ++y) {
        const int offset = block.left() * 4;
        if (std::memcmp(picture.constScanLine(y) + offset, previous.constScanLine(y) + offset, block.width() * 4))
            return true;
    }
    return false;
}

void AppendXor(QByteArray& out, const QImage& picture, const QImage& previous, const QRect& block) {
    for (int y = block.top(); y <= block.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + block.left();
        const auto* before = reinterpret_cast<const QRgb*>(previous.constScanLine(y)) + block.left();
        QRgb row[kBlockSide];
        for (int x = 0; x < block.width(); ++x)
            row[x] = now[x] ^ before[x];
        out.append(reinterpret_cast<const char*>(row), block.width() * 4);
    }
}

}  // namespace

void TAviWriter::Add(const QByteArray& packet, bool keyFrame) {
    // Offsets count from the list's type, "movi".
    FIndex += "00dc" + Words(keyFrame ? kKeyFrameFlag : 0, FChunks.size() + 4, packet.size());
    FChunks += Chunk("00dc", packet);
    ++FCount;
}

void TAviWriter::Save(const QString& fileName) const {
    const int width = FSize.width();
    const int height = FSize.height();
    const int frameUs = FRate > 0 ? 1'000'000 / FRate : 0;
    const QByteArray mainHeader = Words(frameUs, 0, 0, kHasIndexFlag, FCount, 0, 1, 0, width, height, 0, 0, 0, 0);
    const QByteArray streamHeader =
        "vids" + FFourcc + Words(0, 0, 0, 1, FRate, 0, FCount, 0, -1, 0, 0, Halves(width, height));
    const QByteArray bitmapHeader =
        Words(40, width, height, Halves(1, 32)) + FFourcc + Words(width * height * 4, 0, 0, 0, 0);
    const QByteArray headers =
        Chunk("avih", mainHeader) + List("strl", Chunk("strh", streamHeader) + Chunk("strf", bitmapHeader));
    WriteWholeFile(fileName,
                   Chunk("RIFF", "AVI " + List("hdrl", headers) + List("movi", FChunks) + Chunk("idx1", FIndex)));
}

TScreenVideoWriter::TScreenVideoWriter(QSize size, int rate, int keyInterval)
    : FFile("ZMBV", size, rate), FKeyInterval(keyInterval), FDeflater(std::make_unique<z_stream>()) {
    if (deflateInit(FDeflater.get(), Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();
}

TScreenVideoWriter::~TScreenVideoWriter() {
    deflateEnd(FDeflater.get());
}

void TScreenVideoWriter::Add(const QImage& picture) {
    ++FSlotsSinceKey;
    if (picture == FPrevious) {
        FFile.Add({}, false);
    } else if (FPrevious.isNull() || FSlotsSinceKey >= FKeyInterval) {
        // Key frame, version 0.1, deflated, 32 bits a pixel, the size of a block.
        const char header[] = {1, 0, 1, 1, 8, kBlockSide, kBlockSide};
        const auto pixels =
            QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        deflateReset(FDeflater.get());
        FFile.Add(QByteArray(header, sizeof(header)) + Deflate(pixels), true);
        FSlotsSinceKey = 0;
    } else {
        FFile.Add('\0' + Deflate(Differences(picture)), false);
    }
    FPrevious = picture;
}

// Two bytes for each block, padded to four, tell whether it changed; the changed blocks follow as XOR masks.
QByteArray TScreenVideoWriter::Differences(const QImage& picture) const {
    QByteArray table;
    QByteArray masks;
    for (int y = 0; y < picture.height(); y += kBlockSide) {
        for (int x = 0; x < picture.width(); x += kBlockSide) {
            const QRect block = QRect(x, y, kBlockSide, kBlockSide) & picture.rect();
            const bool changed = BlockChanged(picture, FPrevious, block);
            table.append(static_cast<char>(changed)).append('\0');
            if (changed)
                AppendXor(masks, picture, FPrevious, block);
        }
    }
    return table + QByteArray(table.size() % 4, '\0') + masks;
}

// The frames from one key frame to the next are pieces of a single stream.
QByteArray TScreenVideoWriter::Deflate(const QByteArray& bytes) {
    constexpr int kFlushMarkerRoom = 16;
    QByteArray packed(deflateBound(FDeflater.get(), bytes.size()) + kFlushMarkerRoom, Qt::Uninitialized);
    FDeflater->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    FDeflater->avail_in = bytes.size();
    FDeflater->next_out = reinterpret_cast<Bytef*>(packed.data());
    FDeflater->avail_out = packed.size();
    deflate(FDeflater.get(), Z_SYNC_FLUSH);
    packed.chop(FDeflater->avail_out);
    return packed;
}

}  // namespace vidomir
