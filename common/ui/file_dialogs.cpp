#include "common/ui/file_dialogs.h"

#include "common/ui/dialog_holder.h"
#include "common/ui/russian_file_dialog.h"

namespace vidomir {
namespace {

QStringList Chosen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                   QFileDialog::FileMode mode, QFileDialog::Options options) {
    const TDialogHolder<TFileDialog> dialog(parent, caption, folder, filter);
    dialog->setFileMode(mode);
    dialog->setOptions(options);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

}  // namespace

QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                     QFileDialog::Options options) {
    return Chosen(parent, caption, folder, filter, QFileDialog::ExistingFile, options).value(0);
}

QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
    return Chosen(parent, caption, folder, filter, QFileDialog::ExistingFiles, {});
}

QString ExistingFolder(QWidget* parent) {
    return Chosen(parent, {}, {}, {}, QFileDialog::Directory, QFileDialog::ShowDirsOnly).value(0);
}

}  // namespace vidomir
