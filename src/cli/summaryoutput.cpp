/*
 * Writes the month summary's rows three ways: as an aligned terminal table, as CSV and as JSON.
 * All three walk SummaryColumns, so they share one column order. A row either has figures or, when
 * its record could not be read, an error text. The table gives such a row a reason after station
 * and record, while CSV and JSON leave every figure empty or null and fill the error field. AsOf
 * finds the in-progress moment once, and the caller hands it to SummaryTable and SummaryJson.
 */
#include "summaryoutput.h"

#include "basic/plaintext.h"
#include "jsonoutput.h"
#include "record/sampletime.h"
#include "report/recordcsv.h"
#include "summarycolumns.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace cli {

using basic::TerminalText;
using report::RecordSummary;

namespace {

// The month's now when it is in progress, as the stations' clock reads it; empty when it is over.
QString rowAsOf(const std::optional<RecordSummary> &figures)
{
    // Empty both for an unreadable row and for a month that is over.
    return figures && figures->span.inProgress ? record::StationTimeText(figures->span.now) : QString();
}

QString orDash(const QString &text)
{
    // The table shows "-" where a column has nothing to say, so a missing figure is visible, not
    // blank.
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Nothing where the row cannot be read or has nothing to say.
std::optional<double> valueIn(const SummaryRow &row, const SummaryFigure &figure)
{
    // An unreadable row gives nothing for every figure, so its CSV cells are empty and its JSON
    // values null.
    return row.figures ? figure.value(*row.figures) : std::nullopt;
}

// Every row has every key, null where the CSV's cell is empty; a figure with
// a member goes into the object it shares with its neighbours, which is null
// when any of them is.
void putFigure(QJsonObject &record, const SummaryFigure &figure, const std::optional<double> &value)
{
    const QString key = QLatin1String(figure.json);
    // A figure without a member owns its key outright: the number, or null.
    if (!figure.member) {
        record.insert(key, value ? FigureJson(figure, *value) : QJsonValue());
        return;
    }
    // On the first figure of a shared key, the key is still absent, which reads as undefined, not
    // null, so the code goes on. toObject then gives an empty object that takes the first member.
    // If that first figure had no value, the key was set to null, and the second figure returns
    // here, leaving the whole object null.
    const QJsonValue held = record.value(key);
    if (held.isNull())
        return;
    // The first member was written but this one is missing, so the shared object is replaced by
    // null.
    if (!value) {
        record.insert(key, QJsonValue());
        return;
    }
    QJsonObject shared = held.toObject();
    shared.insert(QLatin1String(figure.member), FigureJson(figure, *value));
    record.insert(key, shared);
}

} // namespace

QString AsOf(const std::vector<SummaryRow> &rows)
{
    // Rows are tried in their order, and the first one whose month is in progress gives the
    // moment.
    for (const SummaryRow &row : rows)
        if (const QString when = rowAsOf(row.figures); !when.isEmpty())
            return when;
    return {};
}

QString SummaryTable(const std::vector<SummaryRow> &rows, const QString &asOf)
{
    // The header row also fixes the count of cells a readable row has: two plus one per column.
    QStringList head{QStringLiteral("station"), QStringLiteral("record")};
    for (const SummaryColumn &column : SummaryColumns())
        head << QLatin1String(column.head);
    std::vector<QStringList> table{head};
    for (const SummaryRow &row : rows) {
        QStringList line{TerminalText(row.station), TerminalText(row.record)};
        // An unreadable row has only three cells, which the width and padding steps below tell
        // apart by size.
        if (!row.figures) {
            line << QStringLiteral("cannot be read: ") + TerminalText(row.error);
        } else {
            for (const SummaryColumn &column : SummaryColumns())
                line << orDash(ColumnText(column, *row.figures));
        }
        table.push_back(line);
    }

    // A reason takes the rest of its line and sets no width.
    std::vector<qsizetype> widths(size_t(head.size()), 0);
    // Only full rows, plus the first two cells of every row, set widths, so a long reason never
    // widens the first figure column.
    for (const QStringList &line : table)
        for (qsizetype c = 0; c < line.size() && (line.size() == head.size() || c < 2); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], line[c].size());
    QString out;
    // The banner appears only while the month is in progress.
    if (!asOf.isEmpty())
        out = QStringLiteral("Month in progress: as of %1, the stations' time (%2)\n\n")
                  .arg(asOf, QLatin1String(record::StationZoneName));
    for (const QStringList &line : table) {
        QStringList padded;
        for (qsizetype c = 0; c < line.size(); ++c) {
            // Station and record are left-aligned and figures right-aligned. A reason is written
            // as it is, unpadded.
            if (c < 2)
                padded << line[c].leftJustified(widths[size_t(c)]);
            else if (line.size() == head.size())
                padded << line[c].rightJustified(widths[size_t(c)]);
            else
                padded << line[c];
        }
        out += padded.join(QStringLiteral("  ")) + u'\n';
    }
    return out;
}

QByteArray SummaryCsv(const std::vector<SummaryRow> &rows)
{
    // The CSV has one header per figure, not per column, so "samples" becomes the two columns
    // present and expected.
    QStringList head{QStringLiteral("station"), QStringLiteral("record")};
    for (const SummaryColumn &column : SummaryColumns())
        for (const SummaryFigure &figure : column.figures)
            head << QLatin1String(figure.csv);
    // error and as_of come last, after every figure.
    head << QStringLiteral("error") << QStringLiteral("as_of");
    // Each line ends in CRLF, as RFC 4180 asks.
    QString out = head.join(u',') + QStringLiteral("\r\n");
    for (const SummaryRow &row : rows) {
        // Only the text fields go through CsvField. Figures come from QString::number and hold no
        // comma or quote.
        QStringList line{report::CsvField(TerminalText(row.station)), report::CsvField(TerminalText(row.record))};
        for (const SummaryColumn &column : SummaryColumns()) {
            for (const SummaryFigure &figure : column.figures) {
                const std::optional<double> value = valueIn(row, figure);
                line << (value ? FigureText(figure, *value) : QString());
            }
        }
        line << report::CsvField(TerminalText(row.error)) << rowAsOf(row.figures);
        out += line.join(u',') + QStringLiteral("\r\n");
    }
    // The CSV is encoded as UTF-8.
    return out.toUtf8();
}

QByteArray SummaryJson(const std::vector<SummaryRow> &rows, const QString &month, const QString &asOf)
{
    QJsonArray records;
    int unreadable = 0;
    for (const SummaryRow &row : rows) {
        // Counts the rows without figures for the root's "unreadable" field.
        unreadable += row.figures ? 0 : 1;
        // Station and record go into JSON as they are, without TerminalText.
        QJsonObject record{{QStringLiteral("station"), row.station}, {QStringLiteral("record"), row.record}};
        for (const SummaryColumn &column : SummaryColumns())
            for (const SummaryFigure &figure : column.figures)
                putFigure(record, figure, valueIn(row, figure));
        // error is null for a readable row, so every record carries the key.
        record.insert(QStringLiteral("error"), row.figures ? QJsonValue() : QJsonValue(row.error));
        records.append(record);
    }
    // in_progress follows from asOf being non-empty, and as_of is null rather than an empty string
    // when the month is over.
    const QJsonObject root{{QStringLiteral("month"), month},
                           {QStringLiteral("in_progress"), !asOf.isEmpty()},
                           {QStringLiteral("as_of"), asOf.isEmpty() ? QJsonValue() : QJsonValue(asOf)},
                           {QStringLiteral("records"), records},
                           {QStringLiteral("unreadable"), unreadable}};
    return JsonForTerminal(root);
}

} // namespace cli
