/*
 * Holds the single, ordered table of summary columns and turns a record's figures into the text
 * and JSON values those columns write. Each column holds one or more figures. Each figure carries
 * a function that draws an optional value from a RecordSummary, so callers ask a figure for its
 * value instead of reading the summary fields themselves. FigureText and FigureJson format one
 * value by its kind. ColumnText joins a column's figures with a slash and leaves the cell empty as
 * soon as any figure has nothing to say.
 */
#include "summarycolumns.h"

#include "jsonoutput.h"

#include <QStringList>

namespace cli {

using report::RecordSummary;

namespace {

using Value = std::optional<double>;

// Most figures say something only of a record with samples.
Value ifPresent(const RecordSummary &s, double value)
{
    // A record without samples gives nothing, so its cell stays empty rather than showing 0.
    return s.present ? Value(value) : std::nullopt;
}

} // namespace

const std::vector<SummaryColumn> &SummaryColumns()
{
    using K = FigureKind;
    using S = const RecordSummary &;
    // Built on the first call as a function-local static and returned by reference, so every
    // caller walks the same columns in the same order. Two pairs of figures share a JSON key and
    // split it by member: "overshoot" holds count and percent, and "worst_day" holds day and
    // percent. Only mean dBm, stereo % and RDS % mark a lower figure as worse.
    static const std::vector<SummaryColumn> columns = {
        {"samples",
         "campioni",
         {{"present", "present", nullptr, nullptr, 10, K::Count, [](S s) -> Value { return s.present; }},
          {"expected", "expected", nullptr, "attesi", 9, K::Count, [](S s) -> Value { return s.expected; }}}},
        {"missing %",
         "mancanti %",
         {{"missing_pct", "missing_pct", nullptr, nullptr, 11, K::Percent,
           [](S s) -> Value { return s.missingPercent(); }}},
         SortKey::Missing},
        {">75 kHz",
         ">75 kHz",
         {{"overshoot", "overshoot", "count", nullptr, 9, K::Count,
           [](S s) { return ifPresent(s, s.overshoot); }}}},
        {">75 %",
         ">75 %",
         {{"overshoot_pct", "overshoot", "percent", nullptr, 9, K::Percent,
           [](S s) { return ifPresent(s, s.percent(s.overshoot)); }}},
         SortKey::Overshoot},
        {"worst day",
         "giorno peggiore",
         {{"worst_day", "worst_day", "day", nullptr, 9, K::Count,
           [](S s) { return s.worstDay ? Value(s.worstDay) : std::nullopt; }}}},
        {"day %",
         "giorno %",
         {{"worst_day_pct", "worst_day", "percent", nullptr, 10, K::Percent,
           [](S s) { return s.worstDay ? Value(s.worstDayPercent) : std::nullopt; }}},
         SortKey::WorstDay},
        {"days",
         "giorni",
         {{"overshoot_days", "overshoot_days", nullptr, nullptr, 8, K::Count,
           [](S s) { return ifPresent(s, s.overshootDays); }}},
         SortKey::Days},
        {"max kHz",
         "max kHz",
         {{"max_deviation_khz", "max_deviation_khz", nullptr, nullptr, 9, K::Count,
           [](S s) { return ifPresent(s, s.deviationMax); }}},
         SortKey::Deviation},
        {"mean dBm",
         "media dBm",
         {{"field_mean_dbm", "field_mean_dbm", nullptr, nullptr, 11, K::Dbm,
           [](S s) { return ifPresent(s, s.fieldMeanDbm); }}},
         SortKey::Field,
         true},
        {"OK dBm",
         "OK dBm",
         {{"field_ok_dbm", "field_ok_dbm", nullptr, nullptr, 9, K::Count,
           [](S s) { return s.fieldOkDbm ? Value(s.fieldOkDbm) : std::nullopt; }}}},
        {"below OK %",
         "sotto OK %",
         {{"below_ok_pct", "below_ok_pct", nullptr, nullptr, 11, K::Percent,
           [](S s) { return s.fieldOkDbm ? ifPresent(s, s.percent(s.belowOk)) : std::nullopt; }}},
         SortKey::BelowOk},
        {"stereo %",
         "stereo %",
         {{"stereo_pct", "stereo_pct", nullptr, nullptr, 10, K::Percent,
           [](S s) { return ifPresent(s, s.percent(s.stereo)); }}},
         SortKey::Stereo,
         true},
        {"RDS %",
         "RDS %",
         {{"rds_pct", "rds_pct", nullptr, nullptr, 9, K::Percent, [](S s) { return ifPresent(s, s.percent(s.rds)); }}},
         SortKey::Rds,
         true},
    };
    return columns;
}

QString FigureText(const SummaryFigure &figure, double value)
{
    // Each FigureKind has a case here, so the empty return below is reached only for a value
    // outside the enum.
    switch (figure.kind) {
    case FigureKind::Count:
        // The cast to qint64 drops any fraction toward zero: 12.9 is written as "12".
        return QString::number(qint64(value));
    case FigureKind::Percent:
        // Fixed notation with two places: 3.14159 is written as "3.14".
        return QString::number(value, 'f', 2);
    case FigureKind::Dbm:
        return QString::number(value, 'f', 1);
    }
    return {};
}

QJsonValue FigureJson(const SummaryFigure &figure, double value)
{
    // Counts become JSON integers. Percent and Dbm both go through RoundedCents, so in JSON they
    // share one rounding, while the text writes them with different precision.
    return figure.kind == FigureKind::Count ? QJsonValue(qint64(value)) : QJsonValue(RoundedCents(value));
}

QString ColumnText(const SummaryColumn &column, const RecordSummary &figures)
{
    QStringList texts;
    for (const SummaryFigure &figure : column.figures) {
        const Value value = figure.value(figures);
        // One missing figure blanks the whole cell, so a pair such as present/expected is never
        // written half.
        if (!value)
            return {};
        texts << FigureText(figure, *value);
    }
    // Present 700 and expected 744 give the cell "700/744".
    return texts.join(u'/');
}

} // namespace cli
