// The thumbnails that a template is chosen from.
#pragma once

#include <QListWidget>

namespace vidomir {

// As many columns as fit, with the spare width spread between them.
class TTemplateViewer : public QListWidget {
    Q_OBJECT

public:
    explicit TTemplateViewer(QWidget* parent = nullptr);

    // The caption may be empty.
    void Append(const QString& pictureFile, const QString& caption);
    // -1 and the empty name when nothing is selected.
    int SelectedIndex() const;
    QString SelectedFile() const;

signals:
    void DeletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vidomir
