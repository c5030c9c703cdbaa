// Writes recordings as the recorder does: AVI files with one chunk for each frame slot.
#pragma once

#include <QImage>
#include <memory>

struct z_stream_s;

namespace vidomir {

class TAviWriter {
public:
    TAviWriter(QByteArray fourcc, QSize size, int rate) : FFourcc(std::move(fourcc)), FSize(size), FRate(rate) {}

    // An empty packet leaves the screen as it was.
    void Add(const QByteArray& packet, bool keyFrame);
    // Throws on failure.
    void Save(const QString& fileName) const;

private:
    QByteArray FFourcc;
    QSize FSize;
    int FRate;
    quint32 FCount = 0;
    QByteArray FChunks;
    QByteArray FIndex;
};

// Lossless screen video in the ZMBV format, since FFmpeg has no encoder for the recorder's own codec.
class TScreenVideoWriter {
public:
    TScreenVideoWriter(QSize size, int rate, int keyInterval);
    ~TScreenVideoWriter();

    // A 32-bit picture of the video's size. One that equals the last becomes an empty chunk.
    void Add(const QImage& picture);
    void Save(const QString& fileName) const { FFile.Save(fileName); }

private:
    QByteArray Differences(const QImage& picture) const;
    QByteArray Deflate(const QByteArray& bytes);

    TAviWriter FFile;
    int FKeyInterval;
    int FSlotsSinceKey = 0;
    QImage FPrevious;
    std::unique_ptr<z_stream_s> FDeflater;
};

}  // namespace vidomir
