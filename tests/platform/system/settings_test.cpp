#include "platform/system/settings.h"

#include <QSettings>

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

TEST(Settings, KeepTypedValuesInAnOwnerOnlyFile) {
    const TSettingsKey key = TSettingsKey().Subkey("Settings");
    EXPECT_TRUE(key.Write("Name", "Видомир, 3") && key.Write("Count", -5) && key.Write("On", true));
    EXPECT_EQ(key.ReadString("Name"), "Видомир, 3");
    EXPECT_EQ(key.ReadInteger("Count"), -5);
    EXPECT_EQ(key.ReadInteger("Name", 7), 7);
    EXPECT_TRUE(key.ReadBoolean("On"));
    EXPECT_FALSE(TSettingsKey().ValueExists("Name"));
    EXPECT_FALSE(QFile::permissions(QSettings("Ostrel Software", "Capsela").fileName()) & kOthers);
}

}  // namespace
}  // namespace vidomir::test
