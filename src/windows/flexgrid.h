#pragma once
// The record grid on screen: a table view over the grid's content, whose
// fixed row 0 is drawn as a header that stays in view while the rows scroll.
// A click tells the selected row; a click on the fixed row selects nothing of
// its own, so it tells the row selected before (row 1 at first).

#include "catalogue/recordgrid.h"

#include <QTableView>

namespace windows {

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    FlexGrid(int rows, QWidget *parent = nullptr);

    catalogue::RecordGrid &cells() { return m_cells; }
    QString TextMatrix(int row, int col) const { return m_cells.TextMatrix(row, col); }
    void setTextMatrix(int row, int col, const QString &text) { m_cells.setTextMatrix(row, col, text); }
    int Rows() const { return m_cells.Rows(); }
    void setRows(int rows) { m_cells.setRows(rows); }
    void setColWidth(int col, int twips);
    void Clear() { m_cells.Clear(); }
    void setCellColors(int row, int col, const QColor &back, const QColor &fore)
    {
        m_cells.setCellColors(row, col, back, fore);
    }
    // The selected row.
    int Row() const { return m_row; }

    // The system's window colours, which the cells have unless told otherwise.
    static QColor windowBackground();
    static QColor windowText();

signals:
    void rowClicked(int row);

private:
    catalogue::RecordGrid m_cells;
    int m_row = 1;
};

} // namespace windows
