// The questions for files and folders to open, asked through dialogs that leave the screen at once.
#pragma once

#include <QFileDialog>

namespace vidomir {

// Empty when the user cancels. As Qt's functions of the same names, but freed as dialog_holder.h tells.
QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                     QFileDialog::Options options = {});
QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString ExistingFolder(QWidget* parent);

}  // namespace vidomir
