// Qt's own file dialog, in plain Russian and with nothing cut off.
#pragma once

#include <QFileDialog>

namespace vidomir {

// Qt writes a file's size as "1,82 KiB" whatever the language, and gives the columns of its list the widths that they
// had the first time, so that "Тип" and "Дата изменения" showed "Пр…на" and "30.12.2…6 04:16". Here sizes are in
// Russian units and each column is as wide as its text.
class TFileDialog : public QFileDialog {
public:
    TFileDialog(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter);
};

}  // namespace vidomir
