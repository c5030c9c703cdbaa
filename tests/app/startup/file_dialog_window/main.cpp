// A program on the editor's application object that shows the save dialog on the folder of its argument and
// prints what the dialog's list shows, a line for each row: the columns' titles first, then the entries.
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <cstdio>

#include "app/ui/editor_application.h"
#include "common/ui/save_dialog.h"

namespace {

QString Row(const QAbstractItemModel& model, const QModelIndex& index) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(index.parent()); ++column)
        cells << model.index(index.row(), column, index.parent()).data().toString();
    return cells.join('|');
}

void PrintList(const QTreeView& list) {
    const QAbstractItemModel& model = *list.model();
    QStringList titles;
    for (int column = 0; column < model.columnCount(list.rootIndex()); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    std::puts(qUtf8Printable(titles.join('|')));
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row)
        std::puts(qUtf8Printable(Row(model, model.index(row, 0, list.rootIndex()))));
}

}  // namespace

int main(int argc, char** argv) {
    vidomir::TEditorApplication application(argc, argv);
    const QString folder = QApplication::arguments().value(1);
    vidomir::TSaveDialog dialog(nullptr, "Сохранить как", folder, "mp4 file (*.mp4)");
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (!model || !list)
        return EXIT_FAILURE;
    // The sizes and types come in after the names. The list may show the files through a model of the dialog's own,
    // whose indexes are not the file model's.
    const QAbstractItemModel& shown = *list->model();
    bool printed = false;
    const auto printWhenComplete = [&] {
        if (printed)
            return;
        const QModelIndex root = list->rootIndex();
        const int rows = shown.rowCount(root);
        for (int row = 0; row < rows; ++row) {
            if (shown.index(row, 2, root).data().toString().isEmpty())
                return;
        }
        if (rows == 0 || !shown.index(0, 3, root).data().isValid())
            return;
        if (const QString screenshots = qEnvironmentVariable("VIDOMIR_SCREENSHOTS"); !screenshots.isEmpty())
            dialog.grab().save(screenshots + "/save_dialog_russian.png");
        PrintList(*list);
        printed = true;
        QApplication::exit(0);
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, printWhenComplete);
    QObject::connect(&shown, &QAbstractItemModel::dataChanged, printWhenComplete);
    QObject::connect(&shown, &QAbstractItemModel::rowsInserted, printWhenComplete);
    dialog.show();
    return QApplication::exec();
}
