#include "app/ui/news_form.h"

#include <QScreen>

#include "app/notices/news.h"
#include "app/notices/schedule.h"
#include "common/shell.h"
#include "common/ui/desktop_open.h"
#include "ui_news_form.h"

namespace vidomir {
namespace {

constexpr QSize kPictureBox(520, 194);
constexpr int kButtonPadding = 72;
constexpr int kMaxCaptionWidth = 240;
// Left free for the window's frame.
constexpr QSize kScreenMargins(40, 80);

}  // namespace

TFormNews::TFormNews(QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::FormNews>()), FLastShowNewsId(LastShownNewsId()) {
    FUi->setupUi(this);
    setWindowTitle(messages::kNewsCaption);
    FUi->CheckBoxNews->setText(messages::kFollowNews);
    FUi->ButtonClose->setText(messages::kClose);
    FUi->ButtonMore->setFocus();
    connect(FUi->ButtonMore, &QPushButton::clicked, this, &TFormNews::OpenNewsPage);
    connect(FUi->ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

TFormNews::~TFormNews() {
    RecordNews(FLastShowNewsId, FUi->CheckBoxNews->isChecked());
}

bool TFormNews::FillNews(const QString& text, const QImage& picture) {
    const std::optional<TNewsItem> item = ParseNews(text, FLastShowNewsId);
    if (!item)
        return false;
    FUi->LabelTitle->setText(item->Title);
    FUi->LabelTextNews->setText(item->Body);
    ShowPicture(picture);

    const QFontMetrics metrics = FUi->ButtonMore->fontMetrics();
    QString caption = metrics.elidedText(item->ButtonCaption, Qt::ElideRight, kMaxCaptionWidth);
    FUi->ButtonMore->setMinimumWidth(metrics.horizontalAdvance(caption) + kButtonPadding);
    FUi->ButtonMore->setText(caption.replace("&", "&&"));

    FitOnScreen(item->ExtraSize);
    FLastShowNewsId = item->Id;
    return true;
}

void TFormNews::ShowPicture(const QImage& picture) {
    FUi->Image32->setVisible(!picture.isNull());
    if (picture.isNull())
        return;
    QPixmap fitted = QPixmap::fromImage(
        picture.scaled(kPictureBox * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    fitted.setDevicePixelRatio(devicePixelRatio());
    FUi->Image32->setPixmap(fitted);
    resize(width(), height() + fitted.deviceIndependentSize().toSize().height());
}

// The item lies in a scroll area, so no text can make the dialog larger than this.
void TFormNews::FitOnScreen(QSize extraSize) {
    const QSize room = screen()->availableSize() - kScreenMargins;
    const QSize wanted = size() + extraSize.boundedTo(room).expandedTo(-1 * size());
    resize(wanted.expandedTo(minimumSizeHint()).boundedTo(room));
}

void TFormNews::OpenNewsPage() const {
    if (FLastShowNewsId != -1)
        OpenWebPage(NewsPage(FLastShowNewsId));
}

}  // namespace vidomir
