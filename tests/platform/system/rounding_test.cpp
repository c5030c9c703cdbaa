#include "platform/system/rounding.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using testing::ElementsAre;

TEST(Rounding, HalvesGoToEvenAndNothingOverflows) {
    EXPECT_THAT((std::array{Round(0.5), Round(1.5), Round(2.5), Round(-2.5), Round(NAN), Round(1e30)}),
                ElementsAre(0, 2, 2, -2, 0, std::numeric_limits<int>::max()));
    EXPECT_EQ(Round<qint64>(-INFINITY), std::numeric_limits<qint64>::min());
}

}  // namespace
}  // namespace vidomir::test
