// The program's name, version and maker, with links to its site.
#pragma once

#include <QDialog>

namespace vidomir {

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

}  // namespace vidomir
