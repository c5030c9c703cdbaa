#include "platform/media/encoding/piece_plan.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAreArray;

constexpr AVRational kThirtieth{1, 30};

TEST(PiecePlan, EqualPiecesAFewForEachEncoderStartWhereTheInputAllows) {
    const struct {
        const char* Name;
        qint64 Frames;
        AVRational InputStep;
        TPieceStarts Starts;
        std::vector<qint64> Firsts;
    } cases[] = {
        {"two for each encoder", 3000, kThirtieth, {1, 2999}, {0, 500, 1000, 1500, 2000, 2500}},
        {"a late first start leaves room for one more piece", 3000, kThirtieth, {2500, 2900}, {0, 2500}},
        {"no start at all", 3000, kThirtieth, {100, 99}, {0}},
        {"a slower input", 3000, {1, 12}, {1, 1199}, {0, 500, 1000, 1500, 2000, 2500}},
        {"an input of another rate", 3000, {1, 25}, {1, 2499}, {0, 500, 1000, 1500, 2000, 2500}},
        {"no piece shorter than half a second", 60, kThirtieth, {1, 59}, {0, 15, 30, 45}},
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
    for (const TPiece& piece : pieces)
        EXPECT_EQ(piece.End - piece.First, &piece == &pieces.back() ? 880 : 889);

    // 889 frames are nearest to four intervals of 250.
    const std::vector<TPiece> onKeyFrames = PlanPieces(work, {1, work.Frames - 1}, 3, 250);
    ASSERT_EQ(onKeyFrames.size(), 72U);
    for (const TPiece& piece : onKeyFrames)
        EXPECT_EQ(piece.First % 1000, 0) << piece.First;
    // Too long an interval for the pieces leaves them as they were.
    EXPECT_EQ(PlanPieces(work, {1, work.Frames - 1}, 3, 2000).size(), 81U);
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
    qputenv("VIDOMIR_EXPORT_PIECES", "3");
    EXPECT_EQ(PieceCount(work), 3);
}

}  // namespace
}  // namespace vidomir::test
