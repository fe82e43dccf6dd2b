/*
 * Formats a record's month statistics for the stats command, as an aligned text table or as JSON.
 * Both give an entry for each element of stats.days, numbered from 1, plus a whole-month entry. A
 * day with no samples shows only its present and expected counts. Field values are stored as
 * positive campo numbers and shown negated as dBm, so the minimum comes from campoMax and the
 * maximum from campoMin.
 */
#include "statsoutput.h"

#include "basic/plaintext.h"
#include "jsonoutput.h"
#include "record/months.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace cli {

using basic::TerminalText;
using report::SampleStats;

namespace {

// row must give exactly one cell per title here, 15 in all, or the width table misaligns.
const QStringList Columns = {
    QStringLiteral("day"),        QStringLiteral("samples"),    QStringLiteral("min dBm"),
    QStringLiteral("mean dBm"),   QStringLiteral("max dBm"),    QStringLiteral("field OK"),
    QStringLiteral("max kHz"),    QStringLiteral(">75 kHz"),    QStringLiteral(">75 %"),
    QStringLiteral("ovm mean %"), QStringLiteral("ovm max %"),  QStringLiteral("var mean %"),
    QStringLiteral("var max %"),  QStringLiteral("stereo %"),   QStringLiteral("RDS %")};

QString fixed(double value)
{
    return QString::number(value, 'f', 1);
}

QStringList row(const QString &label, const SampleStats &s)
{
    // Samples present over samples expected, for example "90/96".
    QStringList cells{label, QStringLiteral("%1/%2").arg(s.present).arg(s.expected)};
    if (s.present == 0) {
        // A day without samples is padded with dashes to the full column count, so its line lines
        // up with the others.
        while (cells.size() < Columns.size())
            cells.append(QStringLiteral("-"));
        return cells;
    }
    // The order follows Columns. Negation flips the extremes: a campoMax of 80 is the weakest
    // field, shown as min -80 dBm.
    cells << QString::number(-s.campoMax) << fixed(s.fieldMeanDbm()) << QString::number(-s.campoMin)
          << QString::number(s.fieldOk) << QString::number(s.deviationMax) << QString::number(s.overLimit)
          << fixed(s.percent(s.overLimit)) << fixed(s.overmodMean()) << QString::number(s.overmodMax)
          << fixed(s.variationMean()) << QString::number(s.variationMax) << fixed(s.percent(s.stereo))
          << fixed(s.percent(s.rds));
    return cells;
}

QJsonObject json(const SampleStats &s)
{
    // With no samples, only the two counts go out and no field or modulation figures appear.
    QJsonObject o{{QStringLiteral("samples"), s.present}, {QStringLiteral("expected"), s.expected}};
    if (s.present == 0)
        return o;
    o.insert(QStringLiteral("field_dbm"), QJsonObject{{QStringLiteral("min"), -s.campoMax},
                                                      {QStringLiteral("mean"), RoundedCents(s.fieldMeanDbm())},
                                                      {QStringLiteral("max"), -s.campoMin}});
    o.insert(QStringLiteral("field_ok"), s.fieldOk);
    o.insert(QStringLiteral("deviation_max_khz"), s.deviationMax);
    o.insert(QStringLiteral("over_75khz"), QJsonObject{{QStringLiteral("count"), s.overLimit},
                                                       {QStringLiteral("percent"), RoundedCents(s.percent(s.overLimit))}});
    o.insert(QStringLiteral("overmodulation_pct"), QJsonObject{{QStringLiteral("mean"), RoundedCents(s.overmodMean())},
                                                               {QStringLiteral("max"), s.overmodMax}});
    o.insert(QStringLiteral("variation_pct"), QJsonObject{{QStringLiteral("mean"), RoundedCents(s.variationMean())},
                                                          {QStringLiteral("max"), s.variationMax}});
    o.insert(QStringLiteral("stereo_pct"), RoundedCents(s.percent(s.stereo)));
    o.insert(QStringLiteral("rds_pct"), RoundedCents(s.percent(s.rds)));
    return o;
}

QString monthText(const RecordInfo &info)
{
    // Shows "MM/year" when the month is known, else the year alone.
    return info.month ? record::MonthDigits(info.month) + u'/' + info.year : info.year;
}

} // namespace

QString StatsTable(const report::MonthStats &stats, const RecordInfo &info)
{
    // The titles are the first row, so the column widths also cover the headings.
    std::vector<QStringList> rows{Columns};
    for (size_t d = 0; d < stats.days.size(); ++d)
        rows.push_back(row(QString::number(d + 1), stats.days[d]));
    rows.push_back(row(QStringLiteral("month"), stats.month));

    std::vector<qsizetype> widths(size_t(Columns.size()), 0);
    for (const QStringList &cells : rows)
        for (qsizetype c = 0; c < cells.size(); ++c)
            widths[size_t(c)] = std::max(widths[size_t(c)], cells[c].size());

    // Station and programme texts come from the record, so TerminalText keeps them from acting on
    // the terminal.
    QString out = QStringLiteral("Record:     %1\nStation:    %2\nProgramme:  %3\nMonth:      %4\n"
                                 "Bad lines:  %5 skipped\nRepeated:   %6 samples left out\n\n")
                      .arg(TerminalText(info.record), TerminalText(info.station), TerminalText(info.programme),
                           TerminalText(monthText(info)))
                      .arg(info.badLines)
                      .arg(stats.repeated);
    for (const QStringList &cells : rows) {
        QString line;
        for (qsizetype c = 0; c < cells.size(); ++c)
            line += (c ? QStringLiteral("  ") : QString()) + cells[c].rightJustified(widths[size_t(c)]);
        out += line + u'\n';
    }
    return out;
}

QByteArray StatsJson(const report::MonthStats &stats, const RecordInfo &info)
{
    QJsonArray days;
    for (size_t d = 0; d < stats.days.size(); ++d) {
        QJsonObject day = json(stats.days[d]);
        // Each JSON day gets its number explicitly, counting from 1 like the table.
        day.insert(QStringLiteral("day"), int(d + 1));
        days.append(day);
    }
    const QJsonObject root{{QStringLiteral("record"), info.record},
                           {QStringLiteral("station"), info.station},
                           {QStringLiteral("programme"), info.programme},
                           {QStringLiteral("year"), info.year},
                           {QStringLiteral("month"), info.month ? QJsonValue(info.month) : QJsonValue()},
                           {QStringLiteral("bad_lines"), info.badLines},
                           {QStringLiteral("repeated_samples"), stats.repeated},
                           {QStringLiteral("days"), days},
                           {QStringLiteral("month_total"), json(stats.month)}};
    return JsonForTerminal(root);
}

} // namespace cli
