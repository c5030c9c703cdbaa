// How the presets page draws its groups and its devices.
#pragma once

#include <QStyledItemDelegate>

namespace vidomir {

// What the page tells the delegates about an item, besides its text.
enum TPresetItemRole {
    // A QImage.
    kIconImageRole = Qt::UserRole,
    // For a group: whether a line is drawn under it.
    kSeparatorRole,
    // For a device: whether it is the last choice.
    kChosenRole,
};

class TGroupDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TDeviceDelegate : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 124;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace vidomir
