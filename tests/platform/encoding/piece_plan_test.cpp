#include "platform/media/encoding/piece_plan.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAreArray;

constexpr AVRational kThirtieth{1, 30};

TEST(PiecePlan, AFewPiecesForEachEncoderStartWhereTheInputAllows) {
    const struct {
        const char* Name;
        qint64 Frames;
        AVRational InputStep;
        TPieceStarts Starts;
        std::vector<qint64> Firsts;
    } cases[] = {
        // The first is longer by the others' lead-in, which a task as short as this holds to 428 frames.
        {"two for each encoder", 3000, kThirtieth, {1, 2999}, {0, 857, 1286, 1715, 2144, 2573}},
        {"a late first start leaves room for one more piece", 3000, kThirtieth, {2500, 2900}, {0, 2500}},
        {"no start at all", 3000, kThirtieth, {100, 99}, {0}},
        {"a slower input", 3000, {1, 12}, {1, 1199}, {0, 855, 1285, 1715, 2143, 2573}},
        {"an input of another rate", 3000, {1, 25}, {1, 2499}, {0, 857, 1286, 1715, 2144, 2573}},
        {"no piece shorter than half a second", 60, kThirtieth, {1, 59}, {0, 26, 44}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TPictureWork work{.Frames = row.Frames, .OutputStep = kThirtieth, .InputStep = row.InputStep};
        const std::vector<TPiece> pieces = PlanPieces(work, row.Starts, 3);
        std::vector<qint64> firsts;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const TPiece& piece = pieces[i];
            firsts.push_back(piece.First);
            EXPECT_EQ(piece.End, i + 1 < pieces.size() ? pieces[i + 1].First : row.Frames);
            // The piece's first frame shows its first input frame, as it would from one encoder.
            EXPECT_EQ(av_rescale_q_rnd(piece.First, kThirtieth, row.InputStep, AV_ROUND_DOWN), piece.FirstInput);
        }
        EXPECT_THAT(firsts, ElementsAreArray(row.Firsts));
    }
}

TEST(PiecePlan, ALongTaskHasManyPiecesOfEqualLengthThatStartWhereKeyFramesWould) {
    const TPictureWork work{.Frames = 40 * 60 * 30, .OutputStep = kThirtieth, .InputStep = kThirtieth};
    const std::vector<TPiece> pieces = PlanPieces(work, {1, work.Frames - 1}, 3);
    ASSERT_EQ(pieces.size(), 81U);
    // The first is longer by the others' lead-in of 20 s.
    EXPECT_EQ(pieces.front().End, 882 + 600);
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces[i].End - pieces[i].First, 882) << i;
    EXPECT_EQ(pieces.back().End - pieces.back().First, 840);

    // 882 frames are nearest to four intervals of 250, and the first piece's 1600 to six.
    const std::vector<TPiece> onKeyFrames = PlanPieces(work, {1, work.Frames - 1}, 3, 250);
    ASSERT_EQ(onKeyFrames.size(), 71U);
    EXPECT_EQ(onKeyFrames[1].First, 1500);
    for (const TPiece& piece : onKeyFrames)
        EXPECT_EQ(piece.First % 250, 0) << piece.First;
    // Too long an interval for the pieces leaves them as they were.
    EXPECT_EQ(PlanPieces(work, {1, work.Frames - 1}, 3, 2000).size(), 81U);
}

// Each encoder takes the piece of its own number first and then the next whenever it is done, and each encoder but
// the first encodes a lead-in before its first piece: the encoders end together.
TEST(PiecePlan, EncodersThatTakeThePiecesInTurnEndTogether) {
    const struct {
        const char* Name;
        int Seconds;
        int Encoders;
        qint64 KeyInterval;
    } cases[] = {
        // The key frames leave a remainder, which goes to the last piece.
        {"two minutes in two, on key frames", 110, 2, 250},
        {"five minutes in four", 300, 4, 0},
        {"forty minutes in five", 2400, 5, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TPictureWork work{.Frames = 30 * row.Seconds, .OutputStep = kThirtieth, .InputStep = kThirtieth};
        const TPieceStarts starts{1, work.Frames - 1};
        const std::vector<TPiece> pieces = PlanPieces(work, starts, row.Encoders, row.KeyInterval);
        std::vector<qint64> busy(row.Encoders, 0);
        std::vector<qint64> encodedEnd(row.Encoders, -1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto encoder = i < busy.size() ? i : std::ranges::min_element(busy) - busy.begin();
            const TPiece& piece = pieces[i];
            const TPiece lead =
                LeadIn(work, starts, piece, encodedEnd[encoder], encodedEnd[encoder] < 0 ? FirstLeadInFrames(work) : 0);
            busy[encoder] += lead.End - lead.First + piece.End - piece.First;
            encodedEnd[encoder] = piece.End;
        }
        // Within half a key interval, where the pieces start on them, or a hundredth.
        const auto [least, most] = std::ranges::minmax(busy);
        EXPECT_LE(most - least, std::max(row.KeyInterval / 2, most / 100)) << testing::PrintToString(busy);
    }
}

TEST(PiecePlan, ALeadInComesBeforeAPieceThatDoesNotGoOnFromTheEncodersLast) {
    const struct {
        const char* Name;
        AVRational InputStep;
        TPiece Piece;
        qint64 EncodedEnd;
        TPiece LeadIn;
    } cases[] = {
        {"an encoder's first piece", kThirtieth, {1000, 1500, 1000}, -1, {700, 1000, 700}},
        {"a piece that goes on", kThirtieth, {1000, 1500, 1000}, 1000, {1000, 1000, 1000}},
        {"a piece soon after the last", kThirtieth, {1000, 1500, 1000}, 900, {900, 1000, 900}},
        {"no earlier than the input can start", kThirtieth, {200, 500, 200}, -1, {100, 200, 100}},
        {"the first piece", kThirtieth, {0, 500, 0}, -1, {0, 0, 0}},
        {"a slower input", {1, 12}, {1000, 1500, 400}, -1, {700, 1000, 280}},
        {"a slower input soon after the last", {1, 12}, {1000, 1500, 400}, 956, {958, 1000, 383}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TPictureWork work{.Frames = 3000, .OutputStep = kThirtieth, .InputStep = row.InputStep};
        EXPECT_EQ(LeadIn(work, {100, 2900}, row.Piece, row.EncodedEnd, 300), row.LeadIn);
    }
}

TEST(PiecePlan, AShortTaskStaysInOnePieceUnlessTheNumberIsSet) {
    const TPictureWork work{.Frames = 300, .OutputStep = kThirtieth, .InputStep = kThirtieth, .FrameSize = {640, 360}};
    EXPECT_EQ(PieceCount(work), 1);
    EXPECT_EQ(PieceCount({.Frames = -1}), 1);
    // The time that each further encoder throws away before its first piece stays a small share of the work.
    const TMachine large{.Cores = 64, .MemoryBytes = qint64{60} << 30};
    for (const auto& [seconds, pieces] : {std::pair(110, 1), std::pair(300, 2), std::pair(2400, 5)}) {
        const TPictureWork lesson{
            .Frames = 30 * seconds, .OutputStep = kThirtieth, .InputStep = kThirtieth, .FrameSize = {640, 360}};
        EXPECT_EQ(PieceCount(lesson, large), pieces) << seconds << " s";
    }
    qputenv("VIDOMIR_EXPORT_PIECES", "3");
    EXPECT_EQ(PieceCount(work), 3);
    qunsetenv("VIDOMIR_EXPORT_PIECES");
}

TEST(PiecePlan, TheSmallerTheFramesTheMoreEncodersTheCoresKeepBusy) {
    const struct {
        QSize FrameSize;
        int Cores;
        int Pieces;
    } cases[] = {
        {{640, 360}, 15, 5}, {{1280, 720}, 15, 2}, {{1920, 1080}, 15, 1}, {{640, 360}, 8, 2}, {{1280, 720}, 8, 1},
    };
    for (const auto& row : cases) {
        const TPictureWork lesson{
            .Frames = 30 * 2400, .OutputStep = kThirtieth, .InputStep = kThirtieth, .FrameSize = row.FrameSize};
        EXPECT_EQ(PieceCount(lesson, {.Cores = row.Cores, .MemoryBytes = qint64{24} << 30}), row.Pieces)
            << row.FrameSize.width() << "x" << row.FrameSize.height() << " on " << row.Cores << " cores";
    }
}

// x264 takes one and a half threads a core, and no more than one for every two rows of macroblocks.
TEST(PiecePlan, OneEncoderHasMoreThreadsThanX264WouldTakeWhereItsFramesHaveTheRows) {
    constexpr qint64 kGiB = qint64{1} << 30;
    const struct {
        QSize FrameSize;
        TMachine Machine;
        int Threads;
    } cases[] = {
        {{1920, 1080}, {15, 24 * kGiB}, 33},
        {{1920, 1080}, {8, 24 * kGiB}, 18},
        {{1280, 720}, {8, 24 * kGiB}, 18},
        // x264's own already reaches the rows' limit.
        {{1280, 720}, {15, 24 * kGiB}, 0},
        {{640, 360}, {8, 24 * kGiB}, 0},
        {{1920, 1080}, {64, 24 * kGiB}, 0},
        // Half of the free memory would not hold the further threads' frames.
        {{1920, 1080}, {15, 512 << 20}, 0},
    };
    for (const auto& row : cases) {
        const TPictureWork lesson{
            .Frames = 30 * 110, .OutputStep = kThirtieth, .InputStep = kThirtieth, .FrameSize = row.FrameSize};
        EXPECT_EQ(ThreadsPerPiece(lesson, 1, row.Machine), row.Threads)
            << row.FrameSize.width() << "x" << row.FrameSize.height() << " on " << row.Machine.Cores << " cores";
    }
}

// A host of 64 cores with 60 GiB free, and the control groups that a container runtime makes on it. Each row gives
// the limits of the container's group and of the one above it.
TEST(PiecePlan, FollowsTheLimitsOfAContainer) {
    constexpr qint64 kGiB = qint64{1} << 30;
    const struct {
        const char* Name;
        QByteArray GroupCpu, GroupMemory, SliceCpu, SliceMemory;
        TMachine Machine;
        int Pieces, Threads;
    } cases[] = {
        {"no limits", "max 100000", "max", "max 100000", "max", {64, 60 * kGiB}, 4, 23},
        {"8 cores and 8 GiB, of which 1 is used", "800000 100000", "8589934592", "", "", {8, 7 * kGiB}, 2, 5},
        {"a part of a core counts whole", "750000 100000", "8589934592", "", "", {8, 7 * kGiB}, 2, 5},
        {"the group above leaves 64 MiB",
         "800000 100000",
         "8589934592",
         "max 100000",
         "1140850688",
         {8, 64 << 20},
         1,
         0},
        {"the group above allows two cores", "800000 100000", "max", "200000 100000", "max", {2, 60 * kGiB}, 1, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const QString root = NewFolder();
        PutFile(root + "proc/meminfo", "MemTotal:       67108864 kB\nMemAvailable:   62914560 kB\n");
        PutFile(root + "proc/self/cgroup", "0::/machine.slice/box.scope\n");
        const QString slice = root + "sys/fs/cgroup/machine.slice/";
        const QString group = slice + "box.scope/";
        const auto put = [](const QString& file, const QByteArray& content) {
            if (!content.isEmpty())
                PutFile(file, content);
        };
        put(slice + "cpu.max", row.SliceCpu);
        put(slice + "memory.max", row.SliceMemory);
        put(slice + "memory.current", row.SliceMemory.isEmpty() ? "" : "1073741824");
        put(group + "cpu.max", row.GroupCpu);
        put(group + "memory.max", row.GroupMemory);
        // Used: 1.5 GiB, of which 0.5 GiB are files that it read once.
        put(group + "memory.current", "1610612736");
        put(group + "memory.stat", "active_file 0\ninactive_file 536870912\n");

        const TMachine machine = MachineUnder(root, 64);
        EXPECT_EQ(machine.Cores, row.Machine.Cores);
        EXPECT_EQ(machine.MemoryBytes, row.Machine.MemoryBytes);
        const TPictureWork work{
            .Frames = 30 * 600, .OutputStep = kThirtieth, .InputStep = kThirtieth, .FrameSize = {640, 360}};
        const int pieces = PieceCount(work, machine);
        EXPECT_EQ(pieces, row.Pieces);
        EXPECT_EQ(ThreadsPerPiece(work, pieces, machine), row.Threads);
    }
}

}  // namespace
}  // namespace vidomir::test
