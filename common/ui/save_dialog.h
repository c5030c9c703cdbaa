// The dialog that asks where to save a file, taking the typed name as it stands.
#pragma once

#include "common/ui/russian_file_dialog.h"

namespace vidomir {

// Qt's own dialog reads a '"' in the typed name as the start of a list of names: 'Урок "1".mp4' came back as
// "1.mp4", and the question before overwriting named that other file. A name offered from a project called
// 'Урок "1"' went the same way without a key pressed. It also prefers a file still selected in its list to the
// name typed after it. This dialog takes the one name in its name field, as it stands.
class TSaveDialog : public TFileDialog {
public:
    TSaveDialog(QWidget* parent, const QString& caption, const QString& folderOrFile, const QString& filter);

    // The chosen file, once exec() returned Accepted.
    QString FileName() const;

protected:
    void accept() override;

private:
    QString FFileName;
};

}  // namespace vidomir
