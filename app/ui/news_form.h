// Shows one news item of the maker.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FormNews;
}

namespace vidomir {

class TFormNews : public QDialog {
    Q_OBJECT

public:
    explicit TFormNews(QWidget* parent = nullptr);
    // Stores which item was shown last and whether more news is wanted.
    ~TFormNews() override;

    // Whether the item is to be shown. The picture may be null.
    bool FillNews(const QString& text, const QImage& picture);

private:
    void ShowPicture(const QImage& picture);
    void FitOnScreen(QSize extraSize);
    void OpenNewsPage() const;

    std::unique_ptr<Ui::FormNews> FUi;
    int FLastShowNewsId;
};

}  // namespace vidomir
