// How an encode task cuts its pictures into pieces that a few encoders take in turn, each encoder at the same time
// as the others, when one encoder alone cannot keep the machine busy.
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

    bool operator==(const TPiece&) const = default;
};

struct TPictureWork {
    // Frames of the output; -1 when it is not known.
    qint64 Frames = -1;
    AVRational OutputStep{1, 25};
    AVRational InputStep{1, 25};
    QSize FrameSize;
};

// The frames of that step that take up at least that time.
qint64 FramesIn(double seconds, AVRational step);

// Before its first piece, an encoder that does not start at the beginning encodes this many frames of what comes
// before it, and throws them away.
qint64 FirstLeadInFrames(const TPictureWork& work);

// How many encoders at once are worth it: as many as the machine's cores keep busy and its memory holds, but one
// for a short task. VIDOMIR_EXPORT_PIECES sets the number, whatever the length and the machine.
int PieceCount(const TPictureWork& work, const TMachine& machine = ThisMachine());
// x264 threads for each of `count` encoders at once; 0 leaves it to x264.
int ThreadsPerPiece(const TPictureWork& work, int count, const TMachine& machine = ThisMachine());

// Pieces that together cover the work, a few for each of `encoders`, so that the encoders, taking them in turn, end
// together: the first is longer by the others' first lead-in, and the others are of the same length. Each starts at a
// frame that the input can start from, and, where they are long enough, at a whole number of `keyInterval` frames,
// where one encoder would put a key frame too. One piece when the work cannot be cut.
std::vector<TPiece> PlanPieces(const TPictureWork& work, const TPieceStarts& starts, int encoders,
                               qint64 keyInterval = 0);

// The frames that an encoder encodes and throws away before `piece`, so that it comes to the piece's first frame in
// the state that one encoder would be in there: about `frames` of them, from no earlier than `encodedEnd`, the end of
// what it encoded before, and none when the piece goes on from there.
TPiece LeadIn(const TPictureWork& work, const TPieceStarts& starts, const TPiece& piece, qint64 encodedEnd,
              qint64 frames);

}  // namespace vidomir
