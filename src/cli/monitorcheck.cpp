#include "monitorcheck.h"

#include "basic/plaintext.h"
#include "jsonoutput.h"

#include <array>

namespace cli {

namespace {

const std::array<const char *, 4> StatusNames = {"OK", "WARNING", "CRITICAL", "UNKNOWN"};

// A "|" would start the performance data early.
QString plain(const QString &text)
{
    return basic::TerminalText(text).replace(u'|', u'/');
}

QString line(PluginStatus status, const QString &text, const QString &performance = {})
{
    return QStringLiteral("ZOK OVERSHOOT %1 - %2").arg(QLatin1String(StatusNames[size_t(status)]), plain(text))
        + (performance.isEmpty() ? QString() : QStringLiteral(" | ") + performance);
}

QString figure(double value)
{
    return QString::number(value, 'f', 2);
}

QString place(const SummaryRow &row)
{
    return row.station.isEmpty() ? row.record : row.station + u' ' + row.record;
}

// Judged as it is shown, so that the status, the line and the performance
// data never disagree at a threshold.
double overshootShown(const report::RecordSummary &s)
{
    return RoundedCents(s.percent(s.overshoot));
}

} // namespace

Verdict UnknownVerdict(const QString &why)
{
    return {PluginUnknown, line(PluginUnknown, why)};
}

Verdict JudgeOvershoot(const std::vector<SummaryRow> &rows, const QString &unlisted, const Thresholds &limits)
{
    const SummaryRow *worst = nullptr;
    QString unjudged; // why the first record that cannot be judged cannot
    int unjudgedCount = 0;
    qint64 missing = 0;
    qint64 expected = 0;
    for (const SummaryRow &row : rows) {
        // A record with no sample (its receiver down all month) has no overshooting time.
        if (!row.figures || !row.figures->present) {
            if (unjudged.isEmpty())
                unjudged = row.figures ? place(row) + QStringLiteral(" has no samples") : row.error;
            ++unjudgedCount;
        }
        if (!row.figures)
            continue;
        const report::RecordSummary &s = *row.figures;
        missing += s.missing();
        expected += s.expected;
        if (s.present && (!worst || overshootShown(s) > overshootShown(*worst->figures)))
            worst = &row;
    }
    if (!worst) {
        if (unjudgedCount)
            return UnknownVerdict(rows.size() == 1 ? unjudged
                                                   : QStringLiteral("no record of %1 can be judged: %2")
                                                         .arg(rows.size())
                                                         .arg(unjudged));
        return UnknownVerdict(unlisted.isEmpty() ? QStringLiteral("no record is listed") : unlisted);
    }

    const double overshoot = overshootShown(*worst->figures);
    PluginStatus status = overshoot > limits.crit ? PluginCritical : overshoot > limits.warn ? PluginWarning : PluginOk;
    QString text = QStringLiteral("overshooting time %1 % at %2").arg(figure(overshoot), place(*worst));
    if (rows.size() > 1)
        text += QStringLiteral(", the worst of %1 records").arg(rows.size());
    if (unjudgedCount) {
        text += QStringLiteral("; %1 cannot be judged: %2").arg(unjudgedCount).arg(unjudged);
        status = status == PluginOk ? PluginUnknown : status;
    }
    if (!unlisted.isEmpty()) {
        text += QStringLiteral("; ") + unlisted;
        status = status == PluginOk ? PluginUnknown : status;
    }
    const QString performance = QStringLiteral("overshoot=%1%;%2;%3 missing=%4%")
                                    .arg(figure(overshoot), QString::number(limits.warn), QString::number(limits.crit),
                                         figure(expected ? 100.0 * double(missing) / double(expected) : 0.0));
    return {status, line(status, text, performance)};
}

} // namespace cli
