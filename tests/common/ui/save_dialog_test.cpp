#include "common/ui/save_dialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "tests/support/ui/user.h"

namespace vidomir::test {
namespace {

// A video dialog in a folder whose name, like every test folder's, has a blank, a quote and Cyrillic letters.
class SaveDialog : public testing::Test {
protected:
    SaveDialog() : Dialog(nullptr, "Сохранить как", Folder, "mp4 file (*.mp4)") {
        Dialog.setDefaultSuffix("mp4");
        Dialog.show();
    }

    // Types the name and accepts, as the dialog's button does; true when the dialog took a name.
    bool Save(const QString& typed) {
        Child<QLineEdit>(Dialog, "fileNameEdit").setText(typed);
        static_cast<QDialog&>(Dialog).accept();
        return Dialog.result() == QDialog::Accepted && !Dialog.isVisible();
    }

    const QString Folder = NewFolder();
    TSaveDialog Dialog;
    TDialogScript Dialogs;
};

TEST_F(SaveDialog, TakesTheNameAsTypedQuotesAndAll) {
    const struct {
        QString Typed, Saved;
    } cases[] = {
        {R"(Урок "1")", R"(Урок "1".mp4)"},
        {R"(Урок "1".mp4)", R"(Урок "1".mp4)"},
        {Folder + R"(Итог "А" 2.mp4)", R"(Итог "А" 2.mp4)"},
        {"plain", "plain.mp4"},
    };
    for (const auto& [typed, saved] : cases) {
        Dialog.show();
        EXPECT_TRUE(Save(typed)) << typed;
        EXPECT_EQ(Dialog.FileName(), Folder + saved) << typed;
    }
}

TEST_F(SaveDialog, TheOfferedNameOfAProjectWithQuotesComesBackWhole) {
    Dialog.selectFile(R"(Урок "1".mp4)");
    static_cast<QDialog&>(Dialog).accept();
    EXPECT_EQ(Dialog.FileName(), Folder + R"(Урок "1".mp4)");
}

TEST_F(SaveDialog, AQuotedFolderIsEnteredAndAnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const QString inner = Folder + R"(Мои "записи" 1)";
    QDir().mkpath(inner);
    EXPECT_FALSE(Save(R"(Мои "записи" 1)"));
    EXPECT_EQ(Dialog.directory().absolutePath() + '/', inner + '/');

    PutFile(inner + R"(/Урок "1".mp4)", "old");
    Dialogs.ExpectMessage(R"(Урок "1".mp4 уже существует)", QMessageBox::No);
    EXPECT_FALSE(Save(R"(Урок "1")"));
    Dialogs.ExpectMessage(R"(Урок "1".mp4 уже существует)", QMessageBox::Yes);
    EXPECT_TRUE(Save(R"(Урок "1")"));
    EXPECT_EQ(Dialog.FileName(), inner + R"(/Урок "1".mp4)");
    EXPECT_TRUE(Dialogs.Finished());
}

// Sizes in Russian units, and the columns as wide as what they show, whatever width Qt remembered for them.
TEST(FileDialog, SpeaksRussianAndCutsNoColumnOff) {
    const QString folder = NewFolder();
    PutFile(folder + "урок.mp4", QByteArray(1865, 'x'));
    TFileDialog dialog(nullptr, "Открыть", folder, {});
    auto& list = Child<QTreeView>(dialog, "treeView");
    QHeaderView& header = *list.header();
    for (int column = 1; column < 4; ++column)
        header.resizeSection(column, 20);
    Show(dialog);
    QAbstractItemModel& model = *list.model();
    QModelIndex file;
    ASSERT_TRUE(WaitUntil([&] {
        file = model.index(0, 0, list.rootIndex());
        return file.isValid() && file.data().toString() == "урок.mp4";
    }));
    EXPECT_EQ(file.siblingAtColumn(1).data().toString(), QLocale().toString(1.82, 'f', 2) + " КБ");
    Screenshot(dialog, "file_dialog");
    for (int column = 1; column < 4; ++column) {
        const QString text = file.siblingAtColumn(column).data().toString();
        EXPECT_GE(header.sectionSize(column), list.fontMetrics().horizontalAdvance(text)) << text;
        EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << column;
    }
}

}  // namespace
}  // namespace vidomir::test
