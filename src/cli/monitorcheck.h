#pragma once
// The check a monitoring system (Nagios, Icinga, a Zabbix agent) runs: one
// status line with performance data, and the plugin exit status, judged by
// the worst overshooting time.

#include "networksummary.h"

#include <QString>
#include <vector>

namespace cli {

// The exit statuses of a monitoring plugin; `check` alone uses them.
enum PluginStatus { PluginOk = 0, PluginWarning = 1, PluginCritical = 2, PluginUnknown = 3 };

struct Thresholds {
    double warn = 1.0; // percent of the samples present; above it is a warning
    double crit = 5.0;
};

struct Verdict {
    PluginStatus status = PluginUnknown;
    QString line; // without its line break
};

// `rows` are the records checked, one for a record, all for a month;
// `unlisted` says why the month's list is not whole, when it is not.
// Nothing to judge, or a record that cannot be read or has no samples, is
// UNKNOWN unless a record judged is bad enough for a warning.
Verdict JudgeOvershoot(const std::vector<SummaryRow> &rows, const QString &unlisted, const Thresholds &limits);

// The status line for a check that could not be made at all.
Verdict UnknownVerdict(const QString &why);

} // namespace cli
