/*
 * Holds the grid's cells in three layers: texts written one by one under a row-and-column key, a
 * list of paths shown as rows from m_pathsFrom on, and per-cell colours. TextMatrix prefers a
 * written text to the path row and splits a path only when a cell is read. Row 0 is the header, so
 * the model shifts every other row down by one for views, and changes to row 0 are reported as
 * header changes. Changing the row count, clearing and showing new paths each go through a model
 * reset.
 */
#include "recordgrid.h"

#include "record/savedrecord.h"

namespace catalogue {

// Splits on "/". The third field keeps its first two characters, and fields past column 4 are
// dropped. The text after the last slash loses as many characters as record::RecordSuffix has,
// whatever they are. With three slashes the last field lands in column 3 and column 4 stays empty.
QStringList SplitRecordPath(const QString &item)
{
    QStringList cells(GridColumns);
    int c = 0;
    QString field;
    for (const QChar ch : item) {
        if (ch != u'/') {
            field += ch;
            continue;
        }
        if (c == 2)
            field.truncate(2);
        if (c < GridColumns)
            cells[c] = field;
        ++c;
        field.clear();
    }
    if (c < GridColumns)
        cells[c] = field.size() > record::RecordSuffix.size() ? field.chopped(record::RecordSuffix.size()) : QString();
    return cells;
}

RecordGrid::RecordGrid(int rows, QObject *parent) : QAbstractTableModel(parent), m_rows(qMax(1, rows))
{
}

QString RecordGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= m_rows || col < 0 || col >= GridColumns)
        return {};
    const auto it = m_texts.constFind(key(row, col));
    if (it != m_texts.constEnd())
        return *it;
    // Written texts win over the path rows, and row r shows path r - m_pathsFrom.
    const qsizetype path = qsizetype(row) - m_pathsFrom;
    if (path >= 0 && path < m_paths.size())
        return SplitRecordPath(m_paths.at(path)).at(col);
    return {};
}

void RecordGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= GridColumns)
        return;
    m_texts.insert(key(row, col), text);
    changed(row, col);
}

void RecordGrid::setRows(int rows)
{
    rows = qMax(1, rows);
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    // Cells of rows that are gone are gone with them.
    m_texts.removeIf([rows](const auto &cell) { return int(cell.key() >> 32) >= rows; });
    m_colors.removeIf([rows](const auto &cell) { return int(cell.key() >> 32) >= rows; });
    if (m_pathsFrom < rows && m_paths.size() > rows - m_pathsFrom)
        m_paths.resize(rows - m_pathsFrom);
    endResetModel();
}

void RecordGrid::Clear()
{
    beginResetModel();
    m_texts.clear();
    m_paths.clear();
    m_colors.clear();
    endResetModel();
}

void RecordGrid::showPaths(const QStringList &paths, int first)
{
    beginResetModel();
    const qsizetype last = first + paths.size();
    // Texts written into the new path rows would hide the paths, so they are removed; colours
    // stay.
    m_texts.removeIf([first, last](const auto &cell) {
        const int row = int(cell.key() >> 32);
        return row >= first && row < last;
    });
    m_paths = paths;
    m_pathsFrom = first;
    endResetModel();
}

void RecordGrid::setCellColors(int row, int col, const QColor &back, const QColor &fore)
{
    if (row < 0 || row >= m_rows || col < 0 || col >= GridColumns)
        return;
    m_colors.insert(key(row, col), CellColors{back, fore});
    changed(row, col);
}

RecordGrid::CellColors RecordGrid::cellColors(int row, int col) const
{
    return m_colors.value(key(row, col));
}

void RecordGrid::changed(int row, int col)
{
    // Grid row 0 is the header; every other row is one lower in the model.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex cell = index(row - 1, col);
    emit dataChanged(cell, cell);
}

int RecordGrid::rowCount(const QModelIndex &parent) const
{
    // m_rows is at least 1, so the count never goes below 0.
    return parent.isValid() ? 0 : m_rows - 1;
}

int RecordGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : GridColumns;
}

QVariant RecordGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return TextMatrix(row, index.column());
    case Qt::BackgroundRole:
        // An invalid colour gives no value, which leaves the view's default.
        if (const QColor back = cellColors(row, index.column()).back; back.isValid())
            return back;
        return {};
    case Qt::ForegroundRole:
        if (const QColor fore = cellColors(row, index.column()).fore; fore.isValid())
            return fore;
        return {};
    default:
        return {};
    }
}

QVariant RecordGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return TextMatrix(0, section);
}

} // namespace catalogue
