#include "monitorcheck.h"

#include "basic/plaintext.h"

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

} // namespace

Verdict UnknownVerdict(const QString &why)
{
    return {PluginUnknown, line(PluginUnknown, why)};
}

Verdict JudgeOvershoot(const std::vector<SummaryRow> &rows, const QString &unlisted, const Thresholds &limits)
{
    const SummaryRow *worst = nullptr;
    const SummaryRow *unreadable = nullptr;
    int unreadableCount = 0;
    qint64 missing = 0;
    qint64 expected = 0;
    for (const SummaryRow &row : rows) {
        if (!row.figures) {
            unreadable = unreadable ? unreadable : &row;
            ++unreadableCount;
            continue;
        }
        const report::RecordSummary &s = *row.figures;
        missing += s.missing();
        expected += s.expected;
        if (!worst || s.percent(s.overshoot) > worst->figures->percent(worst->figures->overshoot))
            worst = &row;
    }
    if (!worst) {
        if (unreadable)
            return UnknownVerdict(rows.size() == 1 ? unreadable->error
                                                   : QStringLiteral("no record of %1 can be read: %2")
                                                         .arg(rows.size())
                                                         .arg(unreadable->error));
        return UnknownVerdict(unlisted.isEmpty() ? QStringLiteral("no record is listed") : unlisted);
    }

    const report::RecordSummary &s = *worst->figures;
    const double overshoot = s.percent(s.overshoot);
    PluginStatus status = overshoot > limits.crit ? PluginCritical : overshoot > limits.warn ? PluginWarning : PluginOk;
    const QString where = worst->station.isEmpty() ? worst->record : worst->station + u' ' + worst->record;
    QString text = QStringLiteral("overshooting time %1 % at %2").arg(figure(overshoot), where);
    if (rows.size() > 1)
        text += QStringLiteral(", the worst of %1 records").arg(rows.size());
    if (unreadableCount) {
        text += QStringLiteral("; %1 cannot be read: %2").arg(unreadableCount).arg(unreadable->error);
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
