#include "platform/system/system_errors.h"

#include <QRegularExpression>

#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

// "Input/output error" and "Invalid cross-device link" were once seen in message boxes.
TEST(SystemErrors, EveryReasonIsInTheInterfacesWords) {
    const QRegularExpression latin("[A-Za-z]");
    for (int error = 1; error < 140; ++error)
        EXPECT_FALSE(SystemErrorText(error).contains(latin)) << error << ' ' << SystemErrorText(error);
    EXPECT_EQ(SystemErrorText(EXDEV), "Файл нельзя перенести на другой диск.");

    const QString folder = NewFolder();
    try {
        WriteWholeFile(folder + QString(300, 'a'), "x");
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_THAT(ErrorText(error).toStdString(), testing::EndsWith("Слишком длинное имя файла."));
    }
}

}  // namespace
}  // namespace vidomir::test
