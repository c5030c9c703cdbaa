#include "common/ui/russian_file_dialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

#include "common/texts.h"

namespace vidomir {
namespace {

// The list's columns, as Qt's file system model has them.
enum class TColumn { Name, Size, Type, Modified };

class TRussianSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != int(TColumn::Size) || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        return files->isDir(file) ? QVariant() : QVariant(DataSizeText(files->size(file)));
    }
};

}  // namespace

TFileDialog::TFileDialog(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter)
    : QFileDialog(parent, caption, folderOrFile, filter) {
    // A dialog of the desktop's own has neither.
    auto* list = findChild<QTreeView*>("treeView");
    if (!list)
        return;
    setProxyModel(new TRussianSizes(this));
    QHeaderView& header = *list->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(int(TColumn::Name), QHeaderView::Stretch);
    for (const TColumn column : {TColumn::Size, TColumn::Type, TColumn::Modified})
        header.setSectionResizeMode(int(column), QHeaderView::ResizeToContents);
}

}  // namespace vidomir
