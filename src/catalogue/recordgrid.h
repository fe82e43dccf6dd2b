#pragma once
// The record grid's content: cell texts by row and column with row 0 as the
// fixed header row, a row count, clearing, and per-cell colours. Rows that
// show station-record paths are a view over the month's list, split when a
// cell is read, so a month of any size costs no object per cell.
// As a table model it offers rows 1.. as its rows and row 0 as its header.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

namespace catalogue {

inline constexpr int GridColumns = 5;

// Station, year, month (two characters), record (without its extension), and
// column 4. Fields beyond the grid's five columns are not shown; a last field
// shorter than its extension shows empty.
QStringList SplitRecordPath(const QString &item);

class RecordGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordGrid(int rows, QObject *parent = nullptr);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    int Rows() const { return m_rows; }
    void setRows(int rows);
    // Empties every cell: texts and colours. Rows stay.
    void Clear();
    // Rows first.. show the paths, one row each, split into the columns.
    void showPaths(const QStringList &paths, int first);

    struct CellColors {
        QColor back;
        QColor fore;
    };
    void setCellColors(int row, int col, const QColor &back, const QColor &fore);
    // Invalid colours when the cell has the grid's own.
    CellColors cellColors(int row, int col) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
    void changed(int row, int col);

    int m_rows;
    QHash<quint64, QString> m_texts; // cells written one by one
    QStringList m_paths;             // rows m_pathsFrom.. show these
    int m_pathsFrom = 1;
    QHash<quint64, CellColors> m_colors;
};

} // namespace catalogue
