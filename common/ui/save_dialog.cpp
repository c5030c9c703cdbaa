#include "common/ui/save_dialog.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace vidomir {

TSaveDialog::TSaveDialog(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter)
    : TFileDialog(parent, caption, folderOrFile, filter) {
    setAcceptMode(AcceptSave);
}

QString TSaveDialog::FileName() const {
    return FFileName.isEmpty() ? selectedFiles().value(0) : FFileName;
}

void TSaveDialog::accept() {
    FFileName.clear();
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    QString typed = edit ? edit->text().trimmed() : QString();
    if (typed.startsWith("~/"))
        typed = QDir::homePath() + typed.mid(1);
    QString fileName = QDir(directory()).absoluteFilePath(typed);
    // Qt is right when the field shows the file that its list has selected, as after a click on it.
    const QString selected = selectedFiles().value(0);
    if (typed.isEmpty() || typed == ".." || fileName == selected || typed == QFileInfo(selected).fileName()) {
        QFileDialog::accept();
        return;
    }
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
