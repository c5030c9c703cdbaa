#include "platform/media/encoding/piece_plan.h"

#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kMostPieces = 8;
// One encoder keeps about six cores busy: its lookahead and rate control are serial. An encoder for every four
// cores still gains, since each also reads and converts its own pictures.
constexpr int kCoresPerPiece = 4;
// Each encoder but the first encodes the time before its first piece and throws it away: further encoders are
// worth it only while that is no more than this share of the work. With more, a 110 s export at 1920x1080 took
// longer in two pieces than in one (18.3 against 17.2 s on 15 cores, 29.0 against 22.7 s on 8).
constexpr double kMostLeadInShare = 0.1;
// Each further piece costs a key frame and the frames that its encoder is shown after it; a shorter one ends sooner,
// so that the encoders end nearer together. Each encoder takes at least two, which evens out what the pictures cost.
constexpr double kPieceSeconds = 30;
constexpr int kLeastRounds = 2;
constexpr double kShortestCutSeconds = 0.5;
// Measured at 640x360 and 1920x1080. An export in one piece takes about the first and the second for each pixel of
// the frame; each further encoder, which holds the frames of its lookahead, the third.
constexpr double kOnePieceBytes = 160e6;
constexpr double kOnePieceBytesPerPixel = 470;
constexpr double kPieceBytesPerPixel = 230;
// The encoders may take half as much memory again as one, and no more than half of what the system has free.
constexpr double kExtraMemoryShare = 0.5;
constexpr double kShareOfAvailableMemory = 0.5;

int ForcedCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("VIDOMIR_EXPORT_PIECES", &ok);
    return ok ? std::clamp(count, 1, kMostPieces) : 0;
}

// The output frame that first shows the input's frame.
qint64 OutputFrameOf(const TPictureWork& work, qint64 input) {
    return av_rescale_q_rnd(input, work.InputStep, work.OutputStep, AV_ROUND_UP);
}

qint64 InputFrameOf(const TPictureWork& work, qint64 output) {
    return av_rescale_q_rnd(output, work.OutputStep, work.InputStep, AV_ROUND_DOWN);
}

// The length of each piece but the last.
qint64 PieceLength(const TPictureWork& work, int encoders, qint64 keyInterval) {
    const double seconds = double(work.Frames) * av_q2d(work.OutputStep);
    const int rounds = std::max(kLeastRounds, Round(seconds / (encoders * kPieceSeconds)));
    const int longEnough = std::max(int(seconds / kShortestCutSeconds), 1);
    const qint64 length =
        (work.Frames + std::clamp(encoders * rounds, 1, longEnough) - 1) / std::clamp(encoders * rounds, 1, longEnough);
    if (keyInterval <= 0 || keyInterval > 2 * length)
        return std::max<qint64>(length, 1);
    return std::max<qint64>(Round<qint64>(double(length) / double(keyInterval)), 1) * keyInterval;
}

}  // namespace

int PieceCount(const TPictureWork& work, const TMachine& machine) {
    if (const int forced = ForcedCount())
        return forced;
    if (work.Frames <= 0)
        return 1;
    const double pixels = double(work.FrameSize.width()) * work.FrameSize.height();
    const double piece = std::max(kPieceBytesPerPixel * pixels, 1.0);
    const double onePiece = kOnePieceBytes + kOnePieceBytesPerPixel * pixels;
    const double room = std::min(kExtraMemoryShare * onePiece, kShareOfAvailableMemory * double(machine.MemoryBytes));
    const double byMemory = 1 + std::floor(room / piece);
    const double byCores = machine.Cores / kCoresPerPiece;
    const double byLength = 1 + kMostLeadInShare * double(work.Frames) * av_q2d(work.OutputStep) / kFirstLeadInSeconds;
    return int(std::clamp(std::min({byMemory, byCores, byLength}), 1.0, double(kMostPieces)));
}

int ThreadsPerPiece(int count, const TMachine& machine) {
    // The encoder's own choice would be one and a half threads for each core. Its frames come in parallel only as
    // far as it has threads, yet each thread holds frames of its own: the encoders share out that number, less one
    // each for the memory.
    return count > 1 ? std::max(machine.Cores * 3 / 2 / count - 1, 2) : 0;
}

std::vector<TPiece> PlanPieces(const TPictureWork& work, const TPieceStarts& starts, int encoders, qint64 keyInterval) {
    std::vector<TPiece> pieces{{.First = 0, .End = work.Frames, .FirstInput = 0}};
    if (encoders <= 1 || work.Frames <= 0 || starts.Last < starts.First)
        return pieces;
    const qint64 length = PieceLength(work, encoders, keyInterval);
    for (qint64 wanted = length; wanted < work.Frames; wanted += length) {
        const qint64 input = std::clamp(InputFrameOf(work, wanted), starts.First, starts.Last);
        const qint64 first = OutputFrameOf(work, input);
        // The input cannot start early enough, or only too near the piece before.
        if (first <= pieces.back().First || first >= work.Frames)
            continue;
        pieces.back().End = first;
        pieces.push_back({.First = first, .End = work.Frames, .FirstInput = input});
    }
    return pieces;
}

TPiece LeadIn(const TPictureWork& work, const TPieceStarts& starts, const TPiece& piece, qint64 encodedEnd,
              qint64 frames) {
    const TPiece none{.First = piece.First, .End = piece.First, .FirstInput = piece.FirstInput};
    if (piece.First == 0 || encodedEnd == piece.First)
        return none;
    qint64 input = std::max(InputFrameOf(work, std::max(piece.First - frames, encodedEnd)), starts.First);
    // The encoder's frames go forward in time.
    while (input < piece.FirstInput && OutputFrameOf(work, input) < encodedEnd)
        ++input;
    if (input >= piece.FirstInput)
        return none;
    return {.First = OutputFrameOf(work, input), .End = piece.First, .FirstInput = input};
}

}  // namespace vidomir
