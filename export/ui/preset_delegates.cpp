#include "export/ui/preset_delegates.h"

#include <QPainter>

#include "common/ui/skin.h"
#include "export/ui/canvas_helpers.h"

namespace vidomir {
namespace {

using enum TAlignment;

struct THighlight {
    QColor Top;
    QColor Bottom;
    QColor Frame{0, 0, 0, 0};
};

constexpr THighlight kSelected{{0xF5, 0xA0, 0x50}, {0xFF, 0xE8, 0x90}};
constexpr THighlight kChosen{{0xFF, 0xDC, 0x8C}, {0xFF, 0xFF, 0xD6}, {0xCA, 0x65, 0x00}};
constexpr QColor kSeparator{0xC0, 0xC0, 0xC0};

constexpr int kGroupIconSide = 24;
constexpr int kGroupPadding = 5;
constexpr int kSeparatorRoom = 4;
constexpr int kDeviceIconSide = 60;

void DrawHighlight(QPainter& painter, const QRect& rect, const THighlight& highlight) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops({{0, highlight.Top}, {1, highlight.Bottom}});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(highlight.Frame);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

QPixmap IconOf(const QModelIndex& index, int side, const QStyleOptionViewItem& option) {
    return FittedIcon(index.data(kIconImageRole).value<QImage>(), side, *option.widget);
}

}  // namespace

void TGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    QRect rect = option.rect;
    if (index.data(kSeparatorRole).toBool()) {
        rect.adjust(0, 0, 0, -kSeparatorRoom);
        painter->fillRect(rect.left() + 16, rect.bottom() + 2, rect.width() - 32, 1, kSeparator);
    }
    if (option.state & QStyle::State_Selected)
        DrawHighlight(*painter, rect, kSelected);
    rect.adjust(kGroupPadding, 0, 0, 0);
    DrawGraphicAligned(*painter, rect, IconOf(index, kGroupIconSide, option), Start, Center);
    rect.adjust(kGroupIconSide + kGroupPadding, 0, 0, 0);
    painter->setPen(skin::kText);
    DrawTextAligned(*painter, index.data().toString(), rect, Start, Center, false);
    painter->restore();
}

QSize TGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int separator = index.data(kSeparatorRole).toBool() ? kSeparatorRoom : 0;
    return {0, std::max(kGroupIconSide, option.fontMetrics.height()) + 2 * kGroupPadding + separator};
}

void TDeviceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.data().isValid())
        return;
    painter->save();
    if (option.state & QStyle::State_Selected)
        DrawHighlight(*painter, option.rect, kSelected);
    else if (index.data(kChosenRole).toBool())
        DrawHighlight(*painter, option.rect, kChosen);
    const int split = option.rect.height() * 2 / 3;
    DrawGraphicAligned(*painter, option.rect.adjusted(0, 6, 0, split - option.rect.height()),
                       IconOf(index, kDeviceIconSide, option), Center, Center);
    painter->setPen(skin::kText);
    DrawTextAligned(*painter, index.data().toString(), option.rect.adjusted(4, split - 4, -4, 0), Center, Start, true);
    painter->restore();
}

}  // namespace vidomir
