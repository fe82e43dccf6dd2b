/*
 * Builds the record grid on a QTableWidget. Items are created on first write through cell(), and a
 * cell never written reads back as empty. Row 0 is recoloured as the header whenever the row count
 * changes. Widths and the row height are given in twips and converted to pixels.
 */
#include "flexgrid.h"

#include "basic/twips.h"
#include "basic/vbcolor.h"

#include <QHeaderView>

namespace shell {

namespace {
constexpr int RowHeightTwips = 240;
const QColor HeaderBack = basic::vbColor(0x800000);
const QColor HeaderFore = Qt::white;
} // namespace

FlexGrid::FlexGrid(int rows, int cols, QWidget *parent) : QTableWidget(rows, cols, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(basic::twipsToPixels(RowHeightTwips));
    horizontalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    styleHeaderRow();
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
}

QColor FlexGrid::windowBackground()
{
    return QPalette().color(QPalette::Base);
}

QColor FlexGrid::windowText()
{
    return QPalette().color(QPalette::Text);
}

QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    // Items are made lazily: a cell never written has none, so every setter goes through here.
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    cell(row, col)->setText(text);
}

void FlexGrid::setRows(int rows)
{
    setRowCount(rows);
    // New rows have no items; restyling keeps row 0 in header colours after a resize, for example
    // when a grid of 0 rows grows.
    styleHeaderRow();
}

void FlexGrid::setColWidth(int col, int twips)
{
    setColumnWidth(col, basic::twipsToPixels(twips));
}

void FlexGrid::Clear()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *it = item(r, c))
                it->setText(QString());
}

void FlexGrid::setCellColors(int row, int col, const QColor &back, const QColor &fore)
{
    QTableWidgetItem *it = cell(row, col);
    it->setBackground(back);
    it->setForeground(fore);
}

void FlexGrid::styleHeaderRow()
{
    // With no rows there is no header row to colour.
    if (rowCount() == 0)
        return;
    for (int c = 0; c < columnCount(); ++c)
        setCellColors(0, c, HeaderBack, HeaderFore);
}

} // namespace shell
