#include "commands.h"

#include "reportcommand.h"

#include <algorithm>

namespace cli {

const std::vector<CommandEntry> &Commands()
{
    using Kind = Command::Kind;
    static const std::vector<CommandEntry> commands = {
        {Kind::Stats, "stats", Operand::Record, {"--json", "--month"}, nullptr,
         "  stats RECORD [--json]     samples present, field strength, field OK,\n"
         "                            deviation above 75 kHz, overmodulation,\n"
         "                            variation, stereo and RDS, per day and month\n",
         RunStats},
        {Kind::Csv, "csv", Operand::Record, {"--out", "--month"}, nullptr,
         "  csv RECORD [--out FILE]   every data line as a CSV row (RFC 4180),\n"
         "                            to standard output unless FILE is given;\n"
         "                            station and programme cut to 256 characters\n",
         RunCsv},
        {Kind::Render, "render", Operand::Record, {"--out", "--chart", "--scale", "--month"}, nullptr,
         "  render RECORD --chart CHART --out FILE [--scale N]\n"
         "                            the chart as the report window draws it;\n"
         "                            CHART: overview, field:DAY or modulation:DAY;\n"
         "                            FILE: .png, .bmp or .pdf (vectors); N: 1 to 4\n",
         RunRender, true},
        {Kind::Summary, "summary", Operand::Month, {"--json", "--csv", "--sort", "--jobs", "--last", "--timeout"},
         "summary MONTH [options]",
         "  summary MONTH [--csv | --json] [--sort COLUMN] [--jobs N]\n"
         "                            one row per record: samples present, the\n"
         "                            overshooting time (samples above 75 kHz), the\n"
         "                            worst day, days with overshoot, the highest\n"
         "                            deviation, the mean field strength and the\n"
         "                            share below the field-OK level, stereo, RDS;\n"
         "                            worst overshooting time first\n",
         RunNetwork},
        {Kind::Check, "check", Operand::RecordOrMonth,
         {"--jobs", "--warn", "--crit", "--min-samples", "-v", "--last", "--timeout", "--month"},
         "check RECORD|MONTH [options]",
         "  check RECORD|MONTH [-w RANGE] [-c RANGE] [-t SECONDS] [--last HOURS]\n"
         "        [--min-samples N] [--jobs N] [-v]\n"
         "                            a monitoring plugin (Nagios, Icinga, Zabbix):\n"
         "                            one status line judged by the worst\n"
         "                            overshooting time, with performance data\n",
         RunNetwork, false, true},
        {Kind::Monthly, "monthly", Operand::Month, {"--out", "--sort", "--jobs", "--warn", "--crit", "--timeout"},
         "monthly MONTH --out FILE [options]",
         "  monthly MONTH --out FILE [-w RANGE] [-c RANGE] [--sort COLUMN] [--jobs N]\n"
         "          [-t SECONDS]\n"
         "                            the month's report: the summary table, the\n"
         "                            overshooting times in alert by the warning or\n"
         "                            critical range marked, and each record's\n"
         "                            overview with its figures and worst days;\n"
         "                            FILE: .pdf (A4, with an outline), .html (one\n"
         "                            file, the table sorts on a click) or .xlsx (a\n"
         "                            summary sheet and a sheet of days per record)\n",
         RunNetwork, true},
    };
    return commands;
}

bool CommandEntry::takes(const char *option) const
{
    return std::any_of(options.begin(), options.end(), [&](const char *name) { return qstrcmp(name, option) == 0; });
}

const CommandEntry *CommandNamed(const QString &name)
{
    const std::vector<CommandEntry> &commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandEntry &command) { return name == QLatin1String(command.name); });
    return found == commands.end() ? nullptr : &*found;
}

const CommandEntry &CommandOf(Command::Kind kind)
{
    const std::vector<CommandEntry> &commands = Commands();
    return *std::find_if(commands.begin(), commands.end(),
                         [&](const CommandEntry &command) { return command.kind == kind; });
}

} // namespace cli
