#include "dvd/ui/template_viewer.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "common/bitmaps.h"
#include "common/ui/skin.h"
#include "platform/raster/picture_file.h"

namespace vidomir {
namespace {

constexpr QSize kThumbnail{180, 120};
constexpr QMargins kPadding{12, 8, 12, 8};
constexpr int kFileRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;

class TThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit TThumbnailDelegate(QListView& list) : QStyledItemDelegate(&list), FList(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return FList.gridSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QRect box({}, kThumbnail);
        box.moveCenter(option.rect.center());
        const auto picture = index.data(kPictureRole).value<QImage>();
        const QRect shown = FitRectAligned(box, picture.size());

        painter->save();
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            painter->setPen(option.state & QStyle::State_Selected ? QPen(skin::kAccent, 2) : QPen(Qt::NoPen));
            painter->setBrush(skin::kSelection);
            painter->drawRoundedRect(shown.adjusted(-7, -7, 7, 7), 7, 7);
        }
        painter->fillRect(shown.adjusted(-1, -1, 1, 1), skin::kBorder);
        const QSize pixels = shown.size() * painter->device()->devicePixelRatio();
        if (!picture.isNull())
            painter->drawImage(shown, picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        PaintCaption(*painter, shown, index.data().toString());
        painter->restore();
    }

private:
    static void PaintCaption(QPainter& painter, QRect band, const QString& caption) {
        if (caption.isEmpty())
            return;
        band.setTop(band.bottom() - painter.fontMetrics().height() - 3);
        painter.fillRect(band, QColor(0, 0, 0, 150));
        painter.setPen(skin::kSurface);
        painter.drawText(band, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(caption, Qt::ElideRight, band.width() - 8));
    }

    QListView& FList;
};

}  // namespace

TTemplateViewer::TTemplateViewer(QWidget* parent) : QListWidget(parent) {
    setObjectName("ViewerMenu");
    setViewMode(IconMode);
    setMovement(Static);
    setResizeMode(Adjust);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionRectVisible(false);
    setGridSize(kThumbnail.grownBy(kPadding));
    setItemDelegate(new TThumbnailDelegate(*this));
}

void TTemplateViewer::Append(const QString& pictureFile, const QString& caption) {
    auto* thumbnail = new QListWidgetItem(caption, this);
    thumbnail->setData(kFileRole, pictureFile);
    thumbnail->setData(kPictureRole, ReadPicture(pictureFile, kThumbnail * 2));
}

int TTemplateViewer::SelectedIndex() const {
    return selectedItems().isEmpty() ? -1 : row(selectedItems().first());
}

QString TTemplateViewer::SelectedFile() const {
    return selectedItems().isEmpty() ? QString() : selectedItems().first()->data(kFileRole).toString();
}

void TTemplateViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        emit DeletePressed();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit doubleClicked(currentIndex());
    else
        QListWidget::keyPressEvent(event);
}

void TTemplateViewer::resizeEvent(QResizeEvent* event) {
    // Room for the scroll bar is always kept, so that its coming and going moves nothing. As much is kept on the
    // left, where the columns leave that much over, so that the thumbnails stand in the middle.
    const QSize cell = kThumbnail.grownBy(kPadding);
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    const int room = contentsRect().width() - scrollBar - 2 * frameWidth() - 1;
    const int columns = std::max(room / cell.width(), 1);
    const int left = std::clamp(room - columns * cell.width(), 0, scrollBar);
    if (viewportMargins().left() != left)
        setViewportMargins(left, 0, 0, 0);
    setGridSize({std::max((room - left) / columns, cell.width()), cell.height()});
    QListWidget::resizeEvent(event);
}

}  // namespace vidomir
