// The notice that a video has been created.
#pragma once

#include <QDialog>

namespace vidomir {

class TFormFinishConvert : public QDialog {
    Q_OBJECT

public:
    explicit TFormFinishConvert(QWidget* parent = nullptr);
};

}  // namespace vidomir
