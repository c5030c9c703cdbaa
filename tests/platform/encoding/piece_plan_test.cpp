#include "platform/media/encoding/piece_plan.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAreArray;

constexpr AVRational kThirtieth{1, 30};

TEST(PiecePlan, EvenPiecesStartWhereTheInputAllowsAndCheaplyWhenNear) {
    const struct {
        const char* Name;
        AVRational InputStep;
        TPieceStarts Starts;
        std::vector<qint64> Firsts;
    } cases[] = {
        {"a cheap start near an even one", kThirtieth, {100, 2900, {1040}}, {0, 1040, 2000}},
        {"a cheap start far from it", kThirtieth, {100, 2900, {1400}}, {0, 1000, 2000}},
        {"a late first start leaves room for one more piece", kThirtieth, {2500, 2900, {}}, {0, 2500}},
        {"no start at all", kThirtieth, {100, 99, {}}, {0}},
        {"a slower input", {1, 12}, {1, 1199, {}}, {0, 1000, 2000}},
        {"an input of another rate", {1, 25}, {1, 2499, {}}, {0, 1000, 2000}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TPictureWork work{.Frames = 3000, .OutputStep = kThirtieth, .InputStep = row.InputStep};
        const std::vector<TPiece> pieces = PlanPieces(work, row.Starts, 3);
        std::vector<qint64> firsts;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const TPiece& piece = pieces[i];
            firsts.push_back(piece.First);
            EXPECT_EQ(piece.End, i + 1 < pieces.size() ? pieces[i + 1].First : 3000);
            // The piece's first frame shows its first input frame, as it would from one encoder.
            EXPECT_EQ(av_rescale_q_rnd(piece.First, kThirtieth, row.InputStep, AV_ROUND_DOWN), piece.FirstInput);
        }
        EXPECT_THAT(firsts, ElementsAreArray(row.Firsts));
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
