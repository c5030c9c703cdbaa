#include "platform/media/encoding/piece_plan.h"

#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kMostPieces = 8;
// One encoder keeps about six cores busy: its lookahead and rate control are serial. A piece for every four cores
// still gains, since each piece also reads and converts its own pictures.
constexpr int kCoresPerPiece = 4;
// A shorter piece gains less than a new encoder costs in starting and in its first key frame.
constexpr double kShortestPieceSeconds = 20;
// Measured at 640x360 and 1920x1080. An export in one piece takes about the first and the second for each pixel of
// the frame; each further piece, whose encoder holds the frames of its lookahead, the third.
constexpr double kOnePieceBytes = 160e6;
constexpr double kOnePieceBytesPerPixel = 470;
constexpr double kPieceBytesPerPixel = 230;
// The pieces may take half as much memory again as one, and no more than half of what the system has free.
constexpr double kExtraMemoryShare = 0.5;
constexpr double kShareOfAvailableMemory = 0.5;
// A piece may be this much of its length longer or shorter to start where the input starts cheaply.
constexpr double kCheapSlack = 0.25;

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

// The input's frame at which to start the piece that should start at the output frame `wanted`.
qint64 StartNear(const TPictureWork& work, const TPieceStarts& starts, qint64 wanted, qint64 slack) {
    qint64 best = std::clamp(InputFrameOf(work, wanted), starts.First, starts.Last);
    qint64 bestDistance = slack + 1;
    for (const qint64 cheap : starts.Cheap) {
        const qint64 distance = std::abs(OutputFrameOf(work, cheap) - wanted);
        if (cheap >= starts.First && cheap <= starts.Last && distance < bestDistance) {
            best = cheap;
            bestDistance = distance;
        }
    }
    return best;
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
    const double byLength = double(work.Frames) * av_q2d(work.OutputStep) / kShortestPieceSeconds;
    return int(std::clamp(std::min({byMemory, byCores, byLength}), 1.0, double(kMostPieces)));
}

int ThreadsPerPiece(int count, const TMachine& machine) {
    // The encoder's own choice would be one and a half threads for each core. Its frames come in parallel only as
    // far as it has threads, yet each thread holds frames of its own: the pieces share out that number, less one
    // each for the memory.
    return count > 1 ? std::max(machine.Cores * 3 / 2 / count - 1, 2) : 0;
}

std::vector<TPiece> PlanPieces(const TPictureWork& work, const TPieceStarts& starts, int count) {
    std::vector<TPiece> pieces{{.First = 0, .End = work.Frames, .FirstInput = 0}};
    if (count <= 1 || work.Frames <= 0 || starts.Last < starts.First)
        return pieces;
    const qint64 length = work.Frames / count;
    for (int piece = 1; piece < count; ++piece) {
        const qint64 input =
            StartNear(work, starts, piece * work.Frames / count, Round<qint64>(kCheapSlack * double(length)));
        const qint64 first = OutputFrameOf(work, input);
        // Too near the start of the piece before, or the end.
        if (first - pieces.back().First < length / 2 || work.Frames - first < length / 2)
            continue;
        pieces.back().End = first;
        pieces.push_back({.First = first, .End = work.Frames, .FirstInput = input});
    }
    return pieces;
}

}  // namespace vidomir
