// A grid of texts whose selection is its owner's business: a click only reports the cell.
#pragma once

#include <QTableWidget>

namespace vidomir {

// Cells are counted row by row; -1 is no cell.
class TZTStringGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TZTStringGrid(QWidget* parent = nullptr);

    // Makes as many rows as the texts need, and shows the first.
    void Fill(const QStringList& texts);
    // Only for a cell that has a text.
    QTableWidgetItem& Cell(int cell) const { return *item(cell / columnCount(), cell % columnCount()); }
    int SelectedCell() const;
    void SelectCell(int cell, bool scrollIntoView);

signals:
    void MouseEntered();
    void MouseLeft();
    // Also when the cells scroll under a resting mouse.
    void MouseMoved(int cell);
    void MouseReleased(int cell);
    void DoubleClicked(int cell);
    void EnterPressed();

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int CellOf(const QModelIndex& index) const;
    void ScrollByWheel(const QWheelEvent& event);

    // The part of a notch that a touchpad has scrolled so far.
    int FWheelRest = 0;
};

}  // namespace vidomir
