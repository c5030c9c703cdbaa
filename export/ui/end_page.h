// The page of a finished export: the ways to the file and, after an upload, its link and embed code.
#pragma once

#include <QWidget>

namespace Ui {
class EndPage;
}

namespace vidomir {

class TEndPage : public QWidget {
    Q_OBJECT

public:
    explicit TEndPage(QWidget* parent = nullptr);
    ~TEndPage() override;

    // With a link, the file was also uploaded.
    void ShowResult(const QString& fileName, const std::optional<QString>& link);

private:
    QString EmbedCode() const;
    void RadioButtonLowClick();
    void ButtonOpenFileClick();
    void ButtonOpenFolderFileClick();
    bool RequireFile() const;

    std::unique_ptr<Ui::EndPage> FUi;
    QString FFileName;
    std::optional<QString> FLink;
};

}  // namespace vidomir
