#pragma once
// The month summary's columns after station and record, in their order: how
// each is headed and written for people, as CSV, as JSON and in the month's
// report, and which order of the rows goes by it.

#include "networksummary.h"
#include "report/recordsummary.h"

#include <QJsonValue>
#include <QString>
#include <optional>
#include <vector>

namespace cli {

enum class FigureKind {
    Count,   // a whole number
    Percent, // a share in percent, to two places
    Dbm,     // a field strength, to one place
};

// One figure of a record: a CSV cell, a JSON value, a column of the workbook.
struct SummaryFigure {
    const char *csv;    // the CSV header
    const char *json;   // the JSON key
    const char *member; // its key inside the object `json`, which the figures next to it share; null: none
    const char *sheet;  // the workbook's head; null: the column's document head
    double sheetWidth;  // the workbook column's least width
    FigureKind kind;
    // Nothing where the record has nothing to say.
    std::optional<double> (*value)(const report::RecordSummary &);
};

struct SummaryColumn {
    const char *head;                   // as the people's table heads it
    const char *document;               // as the month's report heads it
    std::vector<SummaryFigure> figures; // more than one are shown as "first/second"
    std::optional<SortKey> sort = {};   // the order that goes by its first figure
    bool lowWorse = false;              // in that order, a lower figure is worse
};

const std::vector<SummaryColumn> &SummaryColumns();

// Whether the thresholds judge the column: the overshooting time, which is
// what the rows are ordered by unless told otherwise.
inline bool ThresholdsJudge(const SummaryColumn &column)
{
    return column.sort == SortKey::Overshoot;
}

// A figure as the table and the CSV write it, and as the JSON gives it.
QString FigureText(const SummaryFigure &figure, double value);
QJsonValue FigureJson(const SummaryFigure &figure, double value);

// A record's cell in the column; empty where the record has nothing to say.
QString ColumnText(const SummaryColumn &column, const report::RecordSummary &figures);

} // namespace cli
