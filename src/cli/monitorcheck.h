#pragma once
// The check a monitoring system (Nagios, Icinga, a Zabbix agent) runs: one
// status line with performance data, and the plugin exit status, judged by
// the worst overshooting time, as the monitoring plugins of the system do.

#include "networksummary.h"
#include "record/monthsamples.h"

#include <QString>
#include <optional>
#include <vector>

namespace cli {

// The exit statuses of a monitoring plugin; `check` alone uses them.
enum PluginStatus { PluginOk = 0, PluginWarning = 1, PluginCritical = 2, PluginUnknown = 3 };

// A threshold in the plugins' range syntax: "N" alerts above N (or below 0),
// "N:" below N, "~:N" above N, "N:M" outside N..M, "@N:M" inside it.
struct PluginRange {
    std::optional<double> low;  // none: no lower end ("~")
    std::optional<double> high; // none: no upper end
    bool inside = false;        // "@": alert inside the range
    QString text;               // as given, for the performance data

    bool alerts(double value) const;
};
std::optional<PluginRange> ReadPluginRange(const QString &text);

struct Thresholds {
    PluginRange warn = *ReadPluginRange(QStringLiteral("1")); // percent of the samples present
    PluginRange crit = *ReadPluginRange(QStringLiteral("5"));
};

// How a record's overshooting time stands against the thresholds, judged as
// the check judges it.
enum class Alarm { None, Warning, Critical };
Alarm OvershootAlarm(const report::RecordSummary &figures, const Thresholds &limits);

// Besides the rows, what the status line must tell.
struct CheckContext {
    QString unlisted;          // why the month's list is not whole; empty when it is
    bool otherVersion = false; // the server's lists are meant for another version
    int minSamples = record::SamplesPerDay; // fewer samples raise no alarm
    int due = 0;               // samples the month was due, missing from a record that cannot be read
    int lateSeconds = 0;       // the time limit, when it was reached before everything was read
    bool verbose = false;      // a line per record after the status line
};

struct Verdict {
    PluginStatus status = PluginUnknown;
    QString line; // the status line and any long output, without the last line break
};

// `rows` are the records checked, one for a record, all for a month.
// Nothing to judge, or a record that cannot be read, is UNKNOWN unless a
// record judged is bad enough for a warning; a record with fewer samples
// than judging needs raises no alarm, unless it has none at all from a
// receiver that was due an hour of them.
Verdict JudgeOvershoot(const std::vector<SummaryRow> &rows, const CheckContext &context, const Thresholds &limits);

// The status line for a check that could not be made at all.
Verdict UnknownVerdict(const QString &why);

} // namespace cli
