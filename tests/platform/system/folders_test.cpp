#include "platform/system/folders.h"

#include <QDir>

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

TEST(Folders, PrivateOnesAreClosedAndNeverAPlantedLink) {
    const QString temp = TempFolder();
    EXPECT_FALSE(QFile::permissions(temp) & kOthers);
    EXPECT_FALSE(QFile::permissions(RuntimeFolder()) & kOthers);

    QDir(temp).removeRecursively();
    ASSERT_TRUE(QFile::link(NewFolder(), temp.chopped(1)));
    EXPECT_NE(TempFolder(), temp);
    QFile::remove(temp.chopped(1));
}

}  // namespace
}  // namespace vidomir::test
