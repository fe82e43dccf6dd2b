/*
 * Shows a catalogue::RecordGrid through a QTableView that uses the grid as its model, with the
 * horizontal header standing in for fixed row 0. The view keeps only the selected row, in m_row,
 * which a header click reports again.
 */
#include "flexgrid.h"

#include "basic/twips.h"

#include <QHeaderView>

namespace windows {

namespace {
constexpr int RowHeightTwips = 240;
} // namespace

FlexGrid::FlexGrid(int rows, QWidget *parent) : QTableView(parent), m_cells(rows)
{
    setModel(&m_cells);
    const int rowHeight = basic::twipsToPixels(RowHeightTwips);
    verticalHeader()->hide();
    // Fixed size: rows cannot be dragged to other heights.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(1);

    // The fixed row: white text on dark blue, as tall as any other row.
    QHeaderView *fixedRow = horizontalHeader();
    // A minimum of 1 lets small twips widths be used even below the style's usual minimum.
    fixedRow->setMinimumSectionSize(1);
    fixedRow->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixedRow->setHighlightSections(false);
    fixedRow->setSortIndicatorShown(false);
    fixedRow->setSectionsClickable(true);
    fixedRow->setFixedHeight(rowHeight);
    fixedRow->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #000080; color: white;"
                                           " border: none; border-right: 1px solid gray;"
                                           " border-bottom: 1px solid gray; padding: 0px; }"));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // View row 0 is grid row 1, since the header plays row 0: a click on the first data line
        // gives 1.
        m_row = index.row() + 1;
        emit rowClicked(m_row);
    });
    connect(fixedRow, &QHeaderView::sectionClicked, this, [this] { emit rowClicked(m_row); });
}

QColor FlexGrid::windowBackground()
{
    return QPalette().color(QPalette::Base);
}

QColor FlexGrid::windowText()
{
    return QPalette().color(QPalette::Text);
}

void FlexGrid::setColWidth(int col, int twips)
{
    setColumnWidth(col, basic::twipsToPixels(twips));
}

} // namespace windows
