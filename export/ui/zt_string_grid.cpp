#include "export/ui/zt_string_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>

namespace vidomir {

TZTStringGrid::TZTStringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setMouseTracking(true);
}

void TZTStringGrid::Fill(const QStringList& texts) {
    clearContents();
    const int count = static_cast<int>(texts.size());
    setRowCount((count + columnCount() - 1) / columnCount());
    for (int cell = 0; cell < count; ++cell)
        setItem(cell / columnCount(), cell % columnCount(), new QTableWidgetItem(texts[cell]));
    scrollToTop();
}

int TZTStringGrid::CellOf(const QModelIndex& index) const {
    return index.isValid() ? index.row() * columnCount() + index.column() : -1;
}

int TZTStringGrid::SelectedCell() const {
    return CellOf(selectedIndexes().value(0));
}

void TZTStringGrid::SelectCell(int cell, bool scrollIntoView) {
    if (cell < 0) {
        clearSelection();
        return;
    }
    const QModelIndex index = model()->index(cell / columnCount(), cell % columnCount());
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(true);
    if (scrollIntoView)
        scrollTo(index);
}

void TZTStringGrid::ScrollByWheel(const QWheelEvent& event) {
    FWheelRest += event.angleDelta().y();
    verticalScrollBar()->setValue(verticalScrollBar()->value() - FWheelRest / QWheelEvent::DefaultDeltasPerStep);
    FWheelRest %= QWheelEvent::DefaultDeltasPerStep;
}

bool TZTStringGrid::viewportEvent(QEvent* event) {
    const auto cell = [&] { return CellOf(indexAt(static_cast<QSinglePointEvent*>(event)->position().toPoint())); };
    switch (event->type()) {
        case QEvent::Enter: emit MouseEntered(); break;
        case QEvent::Leave: emit MouseLeft(); break;
        case QEvent::MouseButtonPress: return true;
        case QEvent::MouseButtonRelease: emit MouseReleased(cell()); return true;
        case QEvent::MouseButtonDblClick: emit DoubleClicked(cell()); return true;
        case QEvent::Wheel: ScrollByWheel(*static_cast<QWheelEvent*>(event)); [[fallthrough]];
        case QEvent::MouseMove: emit MouseMoved(cell()); return true;
        default: break;
    }
    return QTableWidget::viewportEvent(event);
}

void TZTStringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit EnterPressed();
    else
        QTableWidget::keyPressEvent(event);
}

}  // namespace vidomir
