/*
 * Holds the table of commands and the lookups over it. Commands builds the entries once and hands
 * out the same vector each time, so the pointers and references CommandNamed and CommandOf return
 * stay valid for the program's life. main looks a command up by its first argument, before any Qt
 * application exists, to choose between a GUI and a core application. Each entry's run is called
 * once its arguments are checked, and summary, check and monthly share one runner.
 */
#include "commands.h"

#include "reportcommand.h"

#include <algorithm>

namespace cli {

// A function-local static, built on the first call (thread-safely, by the language's rules) and
// never rebuilt; entries that leave out gui and plugin keep them false.
const std::vector<CommandEntry> &Commands()
{
    using Kind = Command::Kind;
    // The order here is the order of the usage text. Each usage string ends in a newline and
    // starts its description after 28 characters, with continuation lines indented by 28 blanks; a
    // new entry must keep both, and must list each option by its first name, since takes matches
    // whole names only.
    static const std::vector<CommandEntry> commands = {
        {.kind = Kind::Stats,
         .name = "stats",
         .operand = Operand::Record,
         .options = {"--json", "--month"},
         .synopsis = nullptr,
         .usage = "  stats RECORD [--json]     samples present, field strength, field OK,\n"
                  "                            deviation above 75 kHz, overmodulation,\n"
                  "                            variation, stereo and RDS, per day and month\n",
         .run = RunStats},
        {.kind = Kind::Csv,
         .name = "csv",
         .operand = Operand::Record,
         .options = {"--out", "--month"},
         .synopsis = nullptr,
         .usage = "  csv RECORD [--out FILE]   every data line as a CSV row (RFC 4180),\n"
                  "                            to standard output unless FILE is given;\n"
                  "                            station and programme cut to 256 characters\n",
         .run = RunCsv},
        {.kind = Kind::Render,
         .name = "render",
         .operand = Operand::Record,
         .options = {"--out", "--chart", "--scale", "--month"},
         .synopsis = nullptr,
         .usage = "  render RECORD --chart CHART --out FILE [--scale N]\n"
                  "                            the chart as the report window draws it;\n"
                  "                            CHART: overview, field:DAY or modulation:DAY;\n"
                  "                            FILE: .png, .bmp or .pdf (vectors); N: 1 to 4\n",
         .run = RunRender,
         .gui = true},
        {.kind = Kind::Summary,
         .name = "summary",
         .operand = Operand::Month,
         .options = {"--json", "--csv", "--sort", "--jobs", "--last", "--timeout"},
         .synopsis = "summary MONTH [options]",
         .usage = "  summary MONTH [--csv | --json] [--sort COLUMN] [--jobs N]\n"
                  "                            one row per record: samples present, the\n"
                  "                            overshooting time (samples above 75 kHz), the\n"
                  "                            worst day, days with overshoot, the highest\n"
                  "                            deviation, the mean field strength and the\n"
                  "                            share below the field-OK level, stereo, RDS;\n"
                  "                            worst overshooting time first\n",
         .run = RunNetwork},
        {.kind = Kind::Check,
         .name = "check",
         .operand = Operand::RecordOrMonth,
         .options = {"--jobs", "--warn", "--crit", "--min-samples", "-v", "--last", "--timeout", "--month"},
         .synopsis = "check RECORD|MONTH [options]",
         .usage = "  check RECORD|MONTH [-w RANGE] [-c RANGE] [-t SECONDS] [--last HOURS]\n"
                  "        [--min-samples N] [--jobs N] [-v]\n"
                  "                            a monitoring plugin (Nagios, Icinga, Zabbix):\n"
                  "                            one status line judged by the worst\n"
                  "                            overshooting time, with performance data\n",
         .run = RunNetwork,
         .plugin = true},
        {.kind = Kind::Monthly,
         .name = "monthly",
         .operand = Operand::Month,
         .options = {"--out", "--sort", "--jobs", "--warn", "--crit", "--timeout"},
         .synopsis = "monthly MONTH --out FILE [options]",
         .usage = "  monthly MONTH --out FILE [-w RANGE] [-c RANGE] [--sort COLUMN] [--jobs N]\n"
                  "          [-t SECONDS]\n"
                  "                            the month's report: the summary table, the\n"
                  "                            overshooting times in alert by the warning or\n"
                  "                            critical range marked, and each record's\n"
                  "                            overview with its figures and worst days;\n"
                  "                            FILE: .pdf (A4, with an outline), .html (one\n"
                  "                            file, the table sorts on a click) or .xlsx (a\n"
                  "                            summary sheet and a sheet of days per record)\n",
         .run = RunNetwork,
         .gui = true},
    };
    return commands;
}

// Compares the text of the names, not the pointers, so a literal from anywhere matches; "--out"
// never matches "--output". A linear scan suffices for lists of at most eight names.
bool CommandEntry::takes(const char *option) const
{
    return std::any_of(options.begin(), options.end(), [&](const char *name) { return qstrcmp(name, option) == 0; });
}

// An exact, case-sensitive match of the whole name, tried in table order; an empty or unknown name
// gives null, which main takes as needing no GUI.
const CommandEntry *CommandNamed(const QString &name)
{
    const std::vector<CommandEntry> &commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandEntry &command) { return name == QLatin1String(command.name); });
    return found == commands.end() ? nullptr : &*found;
}

// The result of find_if is used unchecked, so the kind must be one of the six in the table; Help
// or Version would dereference the end iterator.
const CommandEntry &CommandOf(Command::Kind kind)
{
    const std::vector<CommandEntry> &commands = Commands();
    return *std::find_if(commands.begin(), commands.end(),
                         [&](const CommandEntry &command) { return command.kind == kind; });
}

} // namespace cli
