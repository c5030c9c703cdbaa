#include "tests/support/support.h"
TEST(A, B) {
    EXPECT_TRUE(vidomir::test::WaitUntil([] { return true; }));
}
#include "common/messages.h"
