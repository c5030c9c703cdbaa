#include "app/ui/sound_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "common/texts.h"
#include "common/ui/skin.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kLengthRole = Qt::UserRole;
constexpr int kFileRole = Qt::UserRole + 1;

constexpr int kLineHeight = 34;
constexpr int kTrimZoneWidth = 85;
constexpr int kMaxNameLength = 30;

class TLineDelegate : public QStyledItemDelegate {
public:
    explicit TLineDelegate(TSoundList& list) : QStyledItemDelegate(&list), FList(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, kLineHeight}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!FileExists(index.data(kFileRole).toString()))
            return;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QRect line = option.rect.adjusted(1, 1, -1, -1);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Background(line, selected));
        painter->drawRoundedRect(line, 5, 5);

        const QRect icon(line.right() - 28, line.center().y() - 9, 20, 20);
        if (selected && FList.Trimmable())
            Icon("scissors").paint(painter, icon);

        const QString length = "  " + index.data(kLengthRole).toString();
        const QRect text = line.adjusted(8, 0, FList.Trimmable() ? -36 : -8, 0);
        const int nameWidth = text.width() - option.fontMetrics.horizontalAdvance(length);
        painter->setPen(selected ? Qt::black : Qt::white);
        painter->drawText(text, Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameWidth));
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignRight, length);
        painter->restore();
    }

private:
    static QBrush Background(const QRect& line, bool selected) {
        if (!selected)
            return QColor(0x80, 0x80, 0x80);
        QLinearGradient gradient(line.topLeft(), line.bottomLeft());
        gradient.setStops({{0, QColor(0xFF, 0xE8, 0x90)}, {1, QColor(0xF5, 0xA2, 0x52)}});
        return gradient;
    }

    const TSoundList& FList;
};

}  // namespace

TSoundList::TSoundList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TLineDelegate(*this));
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TSoundList::SetEntries(const std::vector<TSoundParams>& entries) {
    const int selected = currentRow();
    clear();
    for (const TSoundParams& entry : entries) {
        const QString name = NameOf(entry.FileName);
        auto* line = new QListWidgetItem(name.size() > kMaxNameLength ? name.left(kMaxNameLength) + "..." : name, this);
        line->setToolTip(name);
        line->setData(kFileRole, entry.FileName);
        line->setData(kLengthRole, SecondsToTimeText(std::max(0, Round(entry.CutLengthMs() / 1000.0))));
    }
    setCurrentRow(std::min(selected, count() - 1));
}

void TSoundList::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(OnTrimButton(event->pos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QListWidget::mouseMoveEvent(event);
}

void TSoundList::mousePressEvent(QMouseEvent* event) {
    FTrimPressed = event->button() == Qt::LeftButton && OnTrimButton(event->pos());
    QListWidget::mousePressEvent(event);
}

void TSoundList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (std::exchange(FTrimPressed, false) && OnTrimButton(event->pos()))
        emit TrimRequested(currentRow());
}

void TSoundList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && FTrimmable && currentItem())
        emit TrimRequested(currentRow());
    else
        QListWidget::keyPressEvent(event);
}

bool TSoundList::OnTrimButton(QPoint point) const {
    if (!FTrimmable || !currentItem())
        return false;
    const QRect line = visualItemRect(currentItem());
    return line.contains(point) && point.x() > line.right() - kTrimZoneWidth;
}

}  // namespace vidomir
