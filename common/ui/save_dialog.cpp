#include "common/ui/save_dialog.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace vidomir {

TSaveDialog::TSaveDialog(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter)
    : QFileDialog(parent, caption, folderOrFile, filter) {
    setAcceptMode(AcceptSave);
}

QString TSaveDialog::FileName() const {
    return FFileName.isEmpty() ? selectedFiles().value(0) : FFileName;
}

void TSaveDialog::accept() {
    FFileName.clear();
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = edit ? edit->text().trimmed() : QString();
    // Without a quote Qt reads the name right.
    if (!typed.contains('"')) {
        QFileDialog::accept();
        return;
    }
    QString fileName = QDir(directory()).absoluteFilePath(typed);
    QFileInfo info(fileName);
    if (info.isDir()) {
        setDirectory(fileName);
        edit->clear();
        return;
    }
    if (info.suffix().isEmpty() && !defaultSuffix().isEmpty()) {
        fileName += '.' + defaultSuffix();
        info.setFile(fileName);
    }
    // Qt's own question, in Qt's own words and their translation.
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    if (info.exists() && !testOption(DontConfirmOverwrite) &&
        QMessageBox::warning(this, windowTitle(), question.arg(info.fileName()), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
        return;
    FFileName = fileName;
    QDialog::accept();
}

}  // namespace vidomir
