#include "platform/media/encoding/piece_plan.h"

#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kMostPieces = 8;
// One encoder, with what reads and converts its pictures, keeps about the first of these cores busy and the second
// more for each million pixels of its frame: its lookahead and rate control are serial, and the smaller its frames,
// the less they split. Fitted to what further encoders gained on 15 cores: a 40-minute export at 640x360 took 0.47
// of one encoder's time in five pieces and 0.62 in three; a 110 s one at 1280x720, 0.88 in two; at 1920x1080, where
// the memory leaves each encoder too few threads, two took as long as one, and on 8 cores longer.
constexpr double kCoresPerPiece = 2;
constexpr double kCoresPerPiecePerMegapixel = 4;
// Each encoder but the first encodes the time before its first piece and throws it away: further encoders are
// worth it only while that is no more than this share of the work.
constexpr double kMostLeadInShare = 0.1;
// On busy pictures, an encoder's rate control needs this long to come within a decibel of one that has been encoding
// since the start, and to spend as much: with 10 s, three pieces at 1280x720 spent 0.96 of one encoder's bits.
constexpr double kFirstLeadInSeconds = 20;
// Each further piece costs a key frame and the frames that its encoder is shown after it; a shorter one ends sooner,
// so that the encoders end nearer together. Each encoder takes at least two, which evens out what the pictures cost.
constexpr double kPieceSeconds = 30;
constexpr int kLeastRounds = 2;
constexpr double kShortestCutSeconds = 0.5;
// Measured at 640x360 and 1920x1080 from a recording of 1920x1080. An export in one piece takes about the first
// and the second for each pixel of the frame; each further encoder, which holds the frames of its lookahead, and its
// own reader of the recording, the third and the fourth.
constexpr double kOnePieceBytes = 160e6;
constexpr double kOnePieceBytesPerPixel = 470;
constexpr double kPieceBytes = 80e6;
constexpr double kPieceBytesPerPixel = 150;
// The encoders may take half as much memory again as one, or 512 MB where that is more, and no more than half of
// what the system has free.
constexpr double kExtraMemoryShare = 0.5;
constexpr double kLeastExtraMemory = 512e6;
constexpr double kShareOfAvailableMemory = 0.5;
// x264's own thread count, one and a half a core, leaves cores idle while its frames wait on those that they refer
// to; with more, others go on meanwhile. Measured at 1920x1080 in pairs of runs, with 2.25 a core one encoder took
// 0.92 of the time on 8 cores and 0.93 on 15, about 24 MB more for each further thread. Like x264, no more than
// a thread for every two rows of macroblocks, beyond which further threads have nothing to do.
constexpr double kOwnThreadsPerCore = 1.5;
constexpr double kThreadsPerCore = 2.25;
constexpr double kThreadBytesPerPixel = 12;
constexpr int kMacroblock = 16;

double PixelsOf(const TPictureWork& work) {
    return double(work.FrameSize.width()) * work.FrameSize.height();
}

// What the encoders may take beyond what one takes with its own thread count.
double ExtraMemory(const TPictureWork& work, const TMachine& machine) {
    const double onePiece = kOnePieceBytes + kOnePieceBytesPerPixel * PixelsOf(work);
    return std::min(std::max(kExtraMemoryShare * onePiece, kLeastExtraMemory),
                    kShareOfAvailableMemory * double(machine.MemoryBytes));
}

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

struct TPieceLengths {
    qint64 First = 0;
    qint64 Others = 0;
};

// Each encoder takes the same number of pieces. The first encoder starts at the beginning, so its first piece is as
// long as another's first piece and its lead-in together.
TPieceLengths PieceLengths(const TPictureWork& work, int encoders, qint64 keyInterval) {
    const double seconds = double(work.Frames) * av_q2d(work.OutputStep);
    const qint64 wanted = encoders * std::max(kLeastRounds, Round(seconds / (encoders * kPieceSeconds)));
    // A short task has room for less: its lead-ins reach back to the beginning.
    const qint64 leadIn = std::min(FirstLeadInFrames(work), work.Frames / (wanted + 1));
    const qint64 shortest = FramesIn(kShortestCutSeconds, work.OutputStep);
    const qint64 count = std::clamp<qint64>((work.Frames - leadIn) / shortest, 1, wanted);
    const qint64 length = (work.Frames - leadIn + count - 1) / count;
    const qint64 interval = keyInterval > 0 && keyInterval <= 2 * length ? keyInterval : 1;
    const auto onKeyFrames = [&](qint64 frames) {
        return std::max<qint64>(Round<qint64>(double(frames) / double(interval)), 1) * interval;
    };
    const qint64 others = onKeyFrames(length);
    return {.First = onKeyFrames(others + leadIn), .Others = others};
}

}  // namespace

qint64 FramesIn(double seconds, AVRational step) {
    return qint64(std::ceil(seconds / av_q2d(step)));
}

qint64 FirstLeadInFrames(const TPictureWork& work) {
    return FramesIn(kFirstLeadInSeconds, work.OutputStep);
}

int PieceCount(const TPictureWork& work, const TMachine& machine) {
    if (const int forced = ForcedCount())
        return forced;
    if (work.Frames <= 0)
        return 1;
    const double pixels = PixelsOf(work);
    const double piece = kPieceBytes + kPieceBytesPerPixel * pixels;
    const double byMemory = 1 + std::floor(ExtraMemory(work, machine) / piece);
    const double byCores = machine.Cores / (kCoresPerPiece + kCoresPerPiecePerMegapixel * pixels / 1e6);
    const double byLength = 1 + kMostLeadInShare * double(work.Frames) / double(FirstLeadInFrames(work));
    return int(std::clamp(std::min({byMemory, byCores, byLength}), 1.0, double(kMostPieces)));
}

int ThreadsPerPiece(const TPictureWork& work, int count, const TMachine& machine) {
    // Several encoders share out x264's own number, less one each for the memory: its frames come in parallel only
    // as far as it has threads, yet each thread holds frames of its own.
    if (count > 1)
        return std::max(int(kOwnThreadsPerCore * machine.Cores) / count - 1, 2);
    const int most = std::max((work.FrameSize.height() + kMacroblock - 1) / kMacroblock / 2, 1);
    const int own = std::min(int(kOwnThreadsPerCore * machine.Cores), most);
    const int threads = std::min(int(kThreadsPerCore * machine.Cores), most);
    const bool fits = double(threads - own) * kThreadBytesPerPixel * PixelsOf(work) <= ExtraMemory(work, machine);
    return threads > own && fits ? threads : 0;
}

std::vector<TPiece> PlanPieces(const TPictureWork& work, const TPieceStarts& starts, int encoders, qint64 keyInterval) {
    std::vector<TPiece> pieces{{.First = 0, .End = work.Frames, .FirstInput = 0}};
    if (encoders <= 1 || work.Frames <= 0 || starts.Last < starts.First)
        return pieces;
    const TPieceLengths lengths = PieceLengths(work, encoders, keyInterval);
    // A short remainder goes to the last piece, where it would end after the others as a piece of its own.
    for (qint64 wanted = lengths.First; wanted + lengths.Others / 2 < work.Frames; wanted += lengths.Others) {
        const qint64 input = std::clamp(InputFrameOf(work, wanted), starts.First, starts.Last);
        const qint64 first = OutputFrameOf(work, input);
        // The input cannot start early enough, or only too near the piece before.
        if (first - pieces.back().First < std::max<qint64>(lengths.Others / 2, 1) || first >= work.Frames)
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
