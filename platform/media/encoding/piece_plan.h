// How an encode task cuts its pictures into pieces that are encoded at the same time, each by an encoder of its
// own, when one encoder alone cannot keep the machine busy.
#pragma once

#include <QSize>
#include <vector>

#include "platform/media/encode_inputs.h"
#include "platform/media/ffmpeg.h"
#include "platform/system/machine.h"

namespace vidomir {

// Frames of the output, from First up to End, which is past the last; End is -1 while the length is not known.
struct TPiece {
    qint64 First = 0;
    qint64 End = -1;
    // The input's frame from which the piece reads.
    qint64 FirstInput = 0;
};

struct TPictureWork {
    // Frames of the output; -1 when it is not known.
    qint64 Frames = -1;
    AVRational OutputStep{1, 25};
    AVRational InputStep{1, 25};
    QSize FrameSize;
};

// How many pieces are worth it: as many as the machine's cores keep busy and its memory holds, but one for a short
// task. VIDOMIR_EXPORT_PIECES sets the number, whatever the length and the machine.
int PieceCount(const TPictureWork& work, const TMachine& machine = ThisMachine());
// Encoder threads for each of `count` pieces; 0 leaves it to the encoder.
int ThreadsPerPiece(int count, const TMachine& machine = ThisMachine());

// Up to `count` pieces of about the same length that together cover the work, each starting at a frame that the
// input can start from, and at one of its cheap ones where one is near. One piece when it cannot be cut.
std::vector<TPiece> PlanPieces(const TPictureWork& work, const TPieceStarts& starts, int count);

}  // namespace vidomir
