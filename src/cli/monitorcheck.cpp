/*
 * Turns record summaries into the status line a monitoring plugin prints. ReadPluginRange parses
 * the warning and critical ranges, and OvershootAlarm and JudgeOvershoot compare overshooting
 * times, rounded to two decimals, against them. JudgeOvershoot picks the worst judgeable record,
 * counts the records it cannot judge, sets the status, adds notes, the performance data after a
 * "|" and, when verbose, a line per record. Every text passes through plain, so no name or error
 * can end the text early.
 */
#include "monitorcheck.h"

#include "basic/plaintext.h"
#include "diruz/envelope.h"
#include "jsonoutput.h"

#include <array>
#include <cmath>

namespace cli {

namespace {

// Indexed by the status's value, so the order must follow PluginStatus.
const std::array<const char *, 4> StatusNames = {"OK", "WARNING", "CRITICAL", "UNKNOWN"};

// An hour of ten-minute samples.
constexpr int SilentSlots = 6;

// A "|" would start the performance data early, and schedulers turn ";"
// into ":" in their logs and state.
QString plain(const QString &text)
{
    return basic::TerminalText(text).replace(u'|', u'/').replace(u';', u',');
}

QString line(PluginStatus status, const QString &text, const QString &performance = {})
{
    // For example "ZOK OVERSHOOT WARNING - overshooting time 12.50 % at ...", then " | " and the
    // performance data when there is any.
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
    // A raw 10.004 is judged as the printed 10.00, so a warning range of 10 raises no warning.
    return RoundedCents(s.percent(s.overshoot));
}

} // namespace

Alarm OvershootAlarm(const report::RecordSummary &figures, const Thresholds &limits)
{
    const double shown = overshootShown(figures);
    // Critical is asked first, so a value that both ranges alert on is critical.
    return limits.crit.alerts(shown) ? Alarm::Critical : limits.warn.alerts(shown) ? Alarm::Warning : Alarm::None;
}

namespace {

// A plain number as the range syntax writes it: digits with a point or not,
// a sign allowed.
std::optional<double> rangeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    const bool plainDigits = !text.isEmpty() && text.count(u'.') <= 1
                             && std::all_of(text.begin(), text.end(), [](QChar c) {
                                    return c.isDigit() || c == u'.' || c == u'-' || c == u'+';
                                })
                             && text.lastIndexOf(u'-') <= 0 && text.lastIndexOf(u'+') <= 0;
    return ok && plainDigits && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// One line of long output for a record.
QString recordLine(const SummaryRow &row, int minSamples)
{
    if (!row.figures)
        return place(row) + QStringLiteral(": cannot be read: ") + row.error;
    const report::RecordSummary &s = *row.figures;
    QString text = QStringLiteral("%1: overshooting time %2 %, missing %3 % (%4 of %5 samples)")
                       .arg(place(row), figure(overshootShown(s)), figure(s.missingPercent()))
                       .arg(s.present)
                       .arg(s.expected);
    if (s.present < std::max(1, minSamples))
        text += QStringLiteral(", too few samples to judge");
    return text;
}

} // namespace

bool PluginRange::alerts(double value) const
{
    // A missing bound is open, and both bounds belong to the range: from 0 to 10, both 0 and 10
    // are within.
    const bool within = (!low || value >= *low) && (!high || value <= *high);
    // Normally a value outside the range alerts; after "@", a value inside does.
    return inside ? within : !within;
}

std::optional<PluginRange> ReadPluginRange(const QString &text)
{
    PluginRange range;
    range.text = text;
    QString rest = text;
    if (rest.startsWith(u'@')) {
        range.inside = true;
        rest.remove(0, 1);
    }
    // Split at the first colon: "10:" sets only the low bound, "~:5" only the high one, and ":5"
    // is refused, since an empty start is no number.
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0) {
        // "N": from 0 to N.
        range.low = 0.0;
        range.high = rangeNumber(rest);
        if (!range.high)
            return std::nullopt;
    } else {
        const QString start = rest.left(colon);
        const QString end = rest.mid(colon + 1);
        if (start != u"~") {
            range.low = rangeNumber(start);
            if (!range.low)
                return std::nullopt;
        }
        if (!end.isEmpty()) {
            range.high = rangeNumber(end);
            if (!range.high)
                return std::nullopt;
        }
    }
    if (range.low && range.high && *range.low > *range.high)
        return std::nullopt;
    return range;
}

Verdict UnknownVerdict(const QString &why)
{
    return {PluginUnknown, line(PluginUnknown, why)};
}

Verdict JudgeOvershoot(const std::vector<SummaryRow> &rows, const CheckContext &context, const Thresholds &limits)
{
    const int total = int(rows.size());
    const SummaryRow *worst = nullptr;
    QString unjudged; // why the first record that cannot be judged cannot
    int unjudgedCount = 0;
    int unreadable = 0;
    int tooFew = 0; // records with fewer samples than judging needs
    int mostExpected = 0;
    qint64 missing = 0;
    qint64 expected = 0;
    const int enough = std::max(1, context.minSamples);
    for (const SummaryRow &row : rows) {
        // An unreadable record counts as unjudged and keeps its error if no earlier one did; its
        // missing samples are added after the loop.
        if (!row.figures) {
            ++unreadable;
            ++unjudgedCount;
            if (unjudged.isEmpty())
                unjudged = row.error;
            continue;
        }
        const report::RecordSummary &s = *row.figures;
        missing += s.missing();
        expected += s.expected;
        mostExpected = std::max(mostExpected, s.expected);
        if (s.present < enough) {
            // Too few samples give no figure worth an alarm; none at all from a
            // receiver that was due an hour of them is a fault of its own.
            if (s.present == 0 && s.expected >= std::min(enough, SilentSlots)) {
                ++unjudgedCount;
                if (unjudged.isEmpty())
                    unjudged = place(row) + QStringLiteral(" has no samples");
            } else {
                ++tooFew;
            }
            continue;
        }
        // Strictly greater, on the shown values, so of equal figures the first record stays the
        // worst.
        if (!worst || overshootShown(s) > overshootShown(*worst->figures))
            worst = &row;
    }
    // A record that cannot be read is missing all the samples its month was due.
    const int dueEach = std::max(mostExpected, context.due);
    // Two unreadable rows with 4320 due each add 8640 to both missing and expected.
    missing += qint64(unreadable) * dueEach;
    expected += qint64(unreadable) * dueEach;

    QStringList notes;
    PluginStatus status = PluginOk;
    QString text;
    // A late answer outweighs every figure: the status is UNKNOWN and only the version note is
    // added.
    if (context.lateSeconds) {
        status = PluginUnknown;
        text = QStringLiteral("no whole answer within %1 s: %2 of %3 records read")
                   .arg(context.lateSeconds)
                   .arg(total - unreadable)
                   .arg(total);
        if (!context.unlisted.isEmpty())
            text += QStringLiteral(", the month's list not whole");
    } else if (worst) {
        const double overshoot = overshootShown(*worst->figures);
        const Alarm alarm = OvershootAlarm(*worst->figures, limits);
        status = alarm == Alarm::Critical ? PluginCritical : alarm == Alarm::Warning ? PluginWarning : PluginOk;
        text = QStringLiteral("overshooting time %1 % at %2").arg(figure(overshoot), place(*worst));
        if (total > 1)
            text += QStringLiteral(", the worst of %1 records").arg(total);
    } else if (tooFew && !unjudgedCount) {
        text = total == 1 ? QStringLiteral("%1 has too few samples to judge (%2, fewer than %3)")
                                .arg(place(rows.front()))
                                .arg(rows.front().figures->present)
                                .arg(enough)
                          : QStringLiteral("too few samples to judge any of %1 records (fewer than %2 each)")
                                .arg(total)
                                .arg(enough);
    } else if (unjudgedCount) {
        status = PluginUnknown;
        text = total == 1 ? unjudged : QStringLiteral("no record of %1 can be judged: %2").arg(total).arg(unjudged);
    } else {
        // Reached only with no rows, since each row is unreadable, unjudged, too few or a
        // candidate for worst.
        status = PluginUnknown;
        text = context.unlisted.isEmpty() ? QStringLiteral("no record is listed") : context.unlisted;
    }

    if (!context.lateSeconds) {
        // Notes raise OK to UNKNOWN but never lower a warning or critical status.
        if ((worst || unjudgedCount) && tooFew)
            notes << QStringLiteral("%1 with fewer than %2 samples not judged").arg(tooFew).arg(enough);
        if (worst && unjudgedCount) {
            notes << QStringLiteral("%1 cannot be judged: %2").arg(unjudgedCount).arg(unjudged);
            status = status == PluginOk ? PluginUnknown : status;
        }
        if (!context.unlisted.isEmpty() && (worst || unjudgedCount || tooFew)) {
            notes << context.unlisted;
            status = status == PluginOk ? PluginUnknown : status;
        }
    }
    if (context.otherVersion)
        notes << QStringLiteral("the server's lists are meant for another version than ") + diruz::ProgramVersion;
    for (const QString &note : std::as_const(notes))
        text += QStringLiteral(", ") + note;

    QStringList performance;
    if (worst) {
        // Fields are value;warn;crit;min;max with the ranges' own text, such as
        // overshoot=12.50%;10;20;0;100; missing is a share of every sample due, unreadable records
        // included.
        performance << QStringLiteral("overshoot=%1%;%2;%3;0;100")
                           .arg(figure(overshootShown(*worst->figures)), limits.warn.text, limits.crit.text);
    }
    if (expected)
        performance << QStringLiteral("missing=%1%;;;0;100").arg(figure(100.0 * double(missing) / double(expected)));
    if (total)
        performance << QStringLiteral("unreadable=%1;;;0;%2").arg(unreadable).arg(total);
    QString whole = line(status, text, performance.join(u' '));
    // Only the first line carries the status and the performance data; the record lines follow it.
    if (context.verbose)
        for (const SummaryRow &row : rows)
            whole += u'\n' + plain(recordLine(row, context.minSamples));
    return {status, whole};
}

} // namespace cli
