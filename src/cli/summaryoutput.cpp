#include "summaryoutput.h"

#include "basic/plaintext.h"
#include "jsonoutput.h"
#include "record/sampletime.h"
#include "report/recordcsv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace cli {

using basic::TerminalText;
using report::RecordSummary;

namespace {

QString percent(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

SummaryCells CellsOf(const RecordSummary &s)
{
    SummaryCells c;
    c.present = QString::number(s.present);
    c.expected = QString::number(s.expected);
    c.missing = percent(s.missingPercent());
    c.fieldOk = s.fieldOkDbm ? QString::number(s.fieldOkDbm) : QString();
    if (!s.present)
        return c;
    c.overshoot = QString::number(s.overshoot);
    c.overshootPct = percent(s.percent(s.overshoot));
    if (s.worstDay) {
        c.worstDay = QString::number(s.worstDay);
        c.worstDayPct = percent(s.worstDayPercent);
    }
    c.days = QString::number(s.overshootDays);
    c.deviation = QString::number(s.deviationMax);
    c.fieldMean = QString::number(s.fieldMeanDbm, 'f', 1);
    c.belowOk = s.fieldOkDbm ? percent(s.percent(s.belowOk)) : QString();
    c.stereo = percent(s.percent(s.stereo));
    c.rds = percent(s.percent(s.rds));
    return c;
}

namespace {

// The month's now when it is in progress, as the stations' clock reads it; empty when it is over.
QString rowAsOf(const std::optional<RecordSummary> &figures)
{
    return figures && figures->span.inProgress ? record::StationTimeText(figures->span.now) : QString();
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QString AsOf(const std::vector<SummaryRow> &rows)
{
    for (const SummaryRow &row : rows)
        if (const QString when = rowAsOf(row.figures); !when.isEmpty())
            return when;
    return {};
}

QString SummaryTable(const std::vector<SummaryRow> &rows, const QString &asOf)
{
    const QStringList head = {QStringLiteral("station"), QStringLiteral("record"),      QStringLiteral("samples"),
                              QStringLiteral("missing %"), QStringLiteral(">75 kHz"), QStringLiteral(">75 %"),
                              QStringLiteral("worst day"), QStringLiteral("day %"),   QStringLiteral("days"),
                              QStringLiteral("max kHz"),   QStringLiteral("mean dBm"), QStringLiteral("OK dBm"),
                              QStringLiteral("below OK %"), QStringLiteral("stereo %"), QStringLiteral("RDS %")};
    std::vector<QStringList> table{head};
    for (const SummaryRow &row : rows) {
        QStringList line{TerminalText(row.station), TerminalText(row.record)};
        if (!row.figures) {
            line << QStringLiteral("cannot be read: ") + TerminalText(row.error);
        } else {
            const SummaryCells c = CellsOf(*row.figures);
            line << c.present + u'/' + c.expected << c.missing;
            for (const QString *cell : {&c.overshoot, &c.overshootPct, &c.worstDay, &c.worstDayPct, &c.days,
                                        &c.deviation, &c.fieldMean, &c.fieldOk, &c.belowOk, &c.stereo, &c.rds})
                line << orDash(*cell);
        }
        table.push_back(line);
    }

    // A reason takes the rest of its line and sets no width.
    std::vector<qsizetype> widths(size_t(head.size()), 0);
    for (const QStringList &line : table)
        for (qsizetype c = 0; c < line.size() && (line.size() == head.size() || c < 2); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], line[c].size());
    QString out;
    if (!asOf.isEmpty())
        out = QStringLiteral("Month in progress: as of %1, the stations' time (%2)\n\n")
                  .arg(asOf, QLatin1String(record::StationZoneName));
    for (const QStringList &line : table) {
        QStringList padded;
        for (qsizetype c = 0; c < line.size(); ++c) {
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
    QString out = QStringLiteral("station,record,present,expected,missing_pct,overshoot,overshoot_pct,worst_day,"
                                 "worst_day_pct,overshoot_days,max_deviation_khz,field_mean_dbm,field_ok_dbm,"
                                 "below_ok_pct,stereo_pct,rds_pct,error,as_of\r\n");
    for (const SummaryRow &row : rows) {
        QStringList line{report::CsvField(TerminalText(row.station)), report::CsvField(TerminalText(row.record))};
        const SummaryCells c = row.figures ? CellsOf(*row.figures) : SummaryCells{};
        line << c.present << c.expected << c.missing << c.overshoot << c.overshootPct << c.worstDay << c.worstDayPct
             << c.days << c.deviation << c.fieldMean << c.fieldOk << c.belowOk << c.stereo << c.rds
             << report::CsvField(TerminalText(row.error)) << rowAsOf(row.figures);
        out += line.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QByteArray SummaryJson(const std::vector<SummaryRow> &rows, const QString &month, const QString &asOf)
{
    QJsonArray records;
    int unreadable = 0;
    for (const SummaryRow &row : rows) {
        // Every row has every key, null where the CSV's cell is empty.
        static const RecordSummary none;
        const RecordSummary &s = row.figures ? *row.figures : none;
        const bool read = row.figures.has_value();
        const bool some = s.present > 0;
        unreadable += read ? 0 : 1;
        const auto orNull = [](bool known, const QJsonValue &value) { return known ? value : QJsonValue(); };
        records.append(QJsonObject{
            {QStringLiteral("station"), row.station},
            {QStringLiteral("record"), row.record},
            {QStringLiteral("present"), orNull(read, s.present)},
            {QStringLiteral("expected"), orNull(read, s.expected)},
            {QStringLiteral("missing_pct"), orNull(read, RoundedCents(s.missingPercent()))},
            {QStringLiteral("overshoot"),
             orNull(some, QJsonObject{{QStringLiteral("count"), s.overshoot},
                                      {QStringLiteral("percent"), RoundedCents(s.percent(s.overshoot))}})},
            {QStringLiteral("worst_day"),
             orNull(s.worstDay, QJsonObject{{QStringLiteral("day"), s.worstDay},
                                            {QStringLiteral("percent"), RoundedCents(s.worstDayPercent)}})},
            {QStringLiteral("overshoot_days"), orNull(some, s.overshootDays)},
            {QStringLiteral("max_deviation_khz"), orNull(some, s.deviationMax)},
            {QStringLiteral("field_mean_dbm"), orNull(some, RoundedCents(s.fieldMeanDbm))},
            {QStringLiteral("field_ok_dbm"), orNull(s.fieldOkDbm, s.fieldOkDbm)},
            {QStringLiteral("below_ok_pct"), orNull(s.fieldOkDbm && some, RoundedCents(s.percent(s.belowOk)))},
            {QStringLiteral("stereo_pct"), orNull(some, RoundedCents(s.percent(s.stereo)))},
            {QStringLiteral("rds_pct"), orNull(some, RoundedCents(s.percent(s.rds)))},
            {QStringLiteral("error"), orNull(!read, row.error)},
        });
    }
    const QJsonObject root{{QStringLiteral("month"), month},
                           {QStringLiteral("in_progress"), !asOf.isEmpty()},
                           {QStringLiteral("as_of"), asOf.isEmpty() ? QJsonValue() : QJsonValue(asOf)},
                           {QStringLiteral("records"), records},
                           {QStringLiteral("unreadable"), unreadable}};
    return JsonForTerminal(root);
}

} // namespace cli
