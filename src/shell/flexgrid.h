#pragma once
// The record grid: cell texts by row and column, a row count, column widths in
// twips, clearing, per-cell colours and a click that tells the row. Row 0 is
// the fixed header row.

#include <QColor>
#include <QTableWidget>

namespace shell {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    FlexGrid(int rows, int cols, QWidget *parent = nullptr);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    int Rows() const { return rowCount(); }
    void setRows(int rows);
    void setColWidth(int col, int twips);
    // Empties every cell's text, keeps rows and colours.
    void Clear();
    void setCellColors(int row, int col, const QColor &back, const QColor &fore);

    static QColor windowBackground();
    static QColor windowText();

signals:
    void rowClicked(int row);

private:
    QTableWidgetItem *cell(int row, int col);
    void styleHeaderRow();
};

} // namespace shell
