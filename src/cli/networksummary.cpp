/*
 * Summarises each listed record on worker threads through RunBounded, each job with its own
 * transfer: the record is read, scanned once, joined by the month before when its span reaches
 * back, and turned into a SummaryRow. Every failure becomes the row's error rather than stopping
 * the others. SortRows then puts readable rows first, worst first by the chosen column. The Keys
 * table is what both SortKeyNamed and SortKeyNames read, so the names given and the names listed
 * in the usage text stay the same.
 */
#include "networksummary.h"

#include "summarycolumns.h"
#include "workpool.h"

#include <algorithm>
#include <array>
#include <new>
#include <tuple>

namespace cli {

namespace {

// The record of the month before, when the span reaches into it: nothing
// when it has none (its samples are then missing), an error when it cannot be read.
std::optional<record::ScannedRecord> monthBefore(const ListedRecord &listed, const record::ScannedRecord &scan,
                                                 diruz::Transfer &transfer, QString &error)
{
    // No name for a month before means there is nothing to join. An absent record is not an error:
    // its samples only count as missing.
    const std::optional<RecordName> name = MonthBefore(listed.name, report::RecordMonth(scan));
    if (!name)
        return std::nullopt;
    const RecordText read = ReadRecordText(*name, transfer);
    if (read.absent)
        return std::nullopt;
    if (!read.error.isEmpty()) {
        error = QStringLiteral("the month before: ") + read.error;
        return std::nullopt;
    }
    record::ScannedRecord before = record::ScanRecord(read.text, name->month);
    // The scan is returned even when it failed; the caller stops on the error it was given.
    if (!before.error.isEmpty())
        error = QStringLiteral("the month before: ") + RecordLabel(*name) + QStringLiteral(": ") + before.error;
    return before;
}

SummaryRow summarise(const ListedRecord &listed, diruz::Transfer &transfer, const SummaryClock &clock,
                     RecordText &read)
{
    // A path that names no record keeps the reason it got when listed and is never fetched.
    SummaryRow row{listed.station, listed.record, std::nullopt, listed.error, 0, {}};
    if (!row.error.isEmpty())
        return row;
    try {
        // `read` belongs to the caller, so the text reaches the RecordRead callback even when
        // scanning fails later.
        read = ReadRecordText(listed.name, transfer);
        if (!read.error.isEmpty()) {
            row.error = read.error;
            return row;
        }
        // Read in one pass: only the samples stay, never a copy of the lines.
        const record::ScannedRecord scan = record::ScanRecord(read.text, listed.name.month);
        if (!scan.error.isEmpty()) {
            row.error = RecordLabel(listed.name) + QStringLiteral(": ") + scan.error;
            return row;
        }
        // RecordMonth is needed both for the row's first day and to find the month before, so a
        // record without a known month cannot be summarised.
        if (!scan.month || !report::RecordMonth(scan).isValid()) {
            row.error = RecordLabel(listed.name) + QStringLiteral(": the month of the record is not known");
            return row;
        }
        std::optional<record::ScannedRecord> before;
        if (report::ReachesMonthBefore(scan, clock.stationNow, clock.lastHours)) {
            before = monthBefore(listed, scan, transfer, row.error);
            if (!row.error.isEmpty())
                return row;
        }
        row.first = report::RecordMonth(scan);
        row.figures = report::SummariseRecord(scan, clock.stationNow, clock.lastHours, before ? &*before : nullptr);
    } catch (const std::bad_alloc &) {
        row.error = QStringLiteral("not enough memory to read it");
    } catch (const std::exception &e) {
        row.error = QStringLiteral("cannot be read (%1)").arg(QString::fromUtf8(e.what()));
    }
    return row;
}

struct Named {
    const char *name;
    SortKey key;
};
// The order here is the order SortKeyNames lists them in the usage text.
constexpr std::array<Named, 11> Keys = {{{"overshoot", SortKey::Overshoot},
                                         {"worst-day", SortKey::WorstDay},
                                         {"days", SortKey::Days},
                                         {"deviation", SortKey::Deviation},
                                         {"missing", SortKey::Missing},
                                         {"field", SortKey::Field},
                                         {"below-ok", SortKey::BelowOk},
                                         {"stereo", SortKey::Stereo},
                                         {"rds", SortKey::Rds},
                                         {"station", SortKey::Station},
                                         {"record", SortKey::Record}}};

// The column `key` orders by; none for station and record.
const SummaryColumn *sortedColumn(SortKey key)
{
    for (const SummaryColumn &column : SummaryColumns())
        if (column.sort == key)
            return &column;
    return nullptr;
}

// Larger is worse.
double badness(const report::RecordSummary &s, const SummaryColumn &column)
{
    // Only the column's first figure ranks; a missing value counts as 0.
    const double value = column.figures.front().value(s).value_or(0.0);
    // Negating makes larger mean worse for columns where low is bad. For example, fields of 30 and
    // 50 become -30 and -50, so 30 sorts first as the weaker one.
    return column.lowWorse ? -value : value;
}

} // namespace

std::vector<SummaryRow> SummariseRecords(const QList<ListedRecord> &records, int jobs, const SummaryClock &clock,
                                         const RecordRead &read)
{
    // The rows are sized first so that each job writes only its own slot, rows[i], and no lock is
    // needed. A job that never runs leaves its row default-made.
    std::vector<SummaryRow> rows(size_t(records.size()));
    RunBounded(
        jobs, records.size(),
        [&](qsizetype i, diruz::Transfer &transfer) {
            // The text is local to the job, so it is let go as soon as the callback returns.
            RecordText text;
            SummaryRow &row = rows[size_t(i)];
            row = summarise(records[i], transfer, clock, text);
            row.listed = i;
            if (read)
                read(row, text.text);
        },
        clock.until);
    return rows;
}

std::optional<SortKey> SortKeyNamed(const QString &name)
{
    for (const Named &k : Keys)
        if (name == QLatin1String(k.name))
            return k.key;
    return std::nullopt;
}

QString SortKeyNames()
{
    QStringList names;
    for (const Named &k : Keys)
        names << QLatin1String(k.name);
    return names.join(QStringLiteral(", "));
}

void SortRows(std::vector<SummaryRow> &rows, SortKey key)
{
    const auto named = [](const SummaryRow &r) { return std::tie(r.station, r.record); };
    const SummaryColumn *column = sortedColumn(key);
    // A stable sort keeps the list's order among rows that compare equal in every key.
    std::stable_sort(rows.begin(), rows.end(), [&](const SummaryRow &a, const SummaryRow &b) {
        // Rows with figures come before rows without any, whatever the key.
        if (a.figures.has_value() != b.figures.has_value())
            return a.figures.has_value();
        // Station and Record have no column, so those keys, and rows without figures, fall through
        // to the name order.
        if (a.figures && column) {
            const double worseA = badness(*a.figures, *column);
            const double worseB = badness(*b.figures, *column);
            if (worseA != worseB)
                return worseA > worseB;
        }
        // For the Record key the record name alone decides first, and the station only breaks
        // ties. For example, B/a sorts before A/b.
        if (key == SortKey::Record && a.record != b.record)
            return a.record < b.record;
        return named(a) < named(b);
    });
}

} // namespace cli
