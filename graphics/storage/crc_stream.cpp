#include "graphics/storage/crc_stream.h"

#include <QIODevice>

namespace vidomir {

quint32 Crc32Stream(QIODevice& stream) {
    QByteArray piece(kStreamPiece, Qt::Uninitialized);
    quint32 running = kCrc32Start;
    for (qint64 count = 0; (count = stream.read(piece.data(), piece.size())) > 0;)
        running = Crc32Buffer(running, piece.constData(), count);
    return ~running;
}

}  // namespace vidomir
