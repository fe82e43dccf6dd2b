/*
 * Turns the command line into a Command. The second argument picks an entry from the command
 * table; each later argument is an option, an option's value, or the single record or month
 * operand. Options are recorded in a given list under one spelling as they are read. If reading
 * finds no error, check then tests that list and the values read against what the chosen command
 * accepts and needs. Usage builds the help text from the same table and limits.
 */
#include "arguments.h"

#include "basic/wholenumber.h"
#include "commands.h"
#include "record/monthsamples.h"
#include "record/sampletime.h"
#include "workpool.h"

#include <QFileInfo>
#include <algorithm>

namespace cli {

namespace {

constexpr int MaxScale = 4;

// The value of an option given as "--name value" or "--name=value".
std::optional<QString> optionValue(const QStringList &arguments, qsizetype &i, const QString &name, QString &error)
{
    // There are three outcomes: nothing when the argument is not this option, the value when it
    // is, and an empty value with error set when a separate value is missing at the end. The
    // separate form moves i onto the value, so the caller's loop skips it. For "-w", the forms
    // "-w=5", "-w5" and "-w 5" all give "5"; "--jobsX" does not match "--jobs".
    const QString &arg = arguments[i];
    if (arg.startsWith(name + u'='))
        return arg.mid(name.size() + 1);
    // A short option may carry its value: "-w5".
    if (name.size() == 2 && arg.size() > 2 && arg.startsWith(name))
        return arg.mid(2);
    if (arg != name)
        return std::nullopt;
    if (i + 1 >= arguments.size()) {
        error = name + QStringLiteral(" needs a value");
        return QString();
    }
    return arguments[++i];
}

// An option with a value that `parse` reads into `target`; a value it
// refuses is an error naming what was expected. False when the argument is
// another option.
template <typename T, typename Parse>
bool valued(const QStringList &arguments, qsizetype &i, const char *name, Parse parse, const QString &expected,
            T &target, QString &error, QStringList &given)
{
    // The option goes into given even when its value is missing or refused. A missing value keeps
    // optionValue's error and skips parse. For example, --scale 9 gives: --scale must be a whole
    // number from 1 to 4, not "9".
    const QString option = QLatin1String(name);
    const std::optional<QString> value = optionValue(arguments, i, option, error);
    if (!value)
        return false;
    given << option;
    if (!error.isEmpty())
        return true;
    if (const auto read = parse(*value))
        target = *read;
    else
        error = QStringLiteral("%1 must be %2, not \"%3\"").arg(option, expected, *value);
    return true;
}

// A whole number from lo to hi, or nothing.
std::optional<int> boundedNumber(const QString &text, int lo, int hi)
{
    // The digit count of hi goes to WholeNumber with the text, 2 for 31 and 5 for 86400; the range
    // test then bounds the result both ways.
    const int value = basic::WholeNumber(text, int(QString::number(hi).size()));
    return value >= lo && value <= hi ? std::optional<int>(value) : std::nullopt;
}

// 28 days: a window from the first of a month never starts before the
// month before, which is read with it.
constexpr int MaxLastHours = 28 * 24;

// An option of several names (the plugins' short ones and ours), checked
// later under its first.
template <typename T, typename Parse>
bool named(const QStringList &arguments, qsizetype &i, std::initializer_list<const char *> names, Parse parse,
           const QString &expected, T &target, QString &error, QStringList &given)
{
    // Each name is tried in turn. On a match, the entry valued added is renamed to the first name,
    // so "-w 5" and "--warning=5" are both checked as --warn.
    for (const char *name : names) {
        if (valued(arguments, i, name, parse, expected, target, error, given)) {
            given.last() = QLatin1String(*names.begin());
            return true;
        }
    }
    return false;
}

const QString RangeExpected = QStringLiteral("a number or a range (N, N:, ~:N, N:M or @N:M)");

QString parseChart(const QString &text, Command &c)
{
    if (text == u"overview") {
        c.chart = report::ChartKind::Overview;
        return {};
    }
    // The kind is whatever precedes the first colon. With no colon, left(-1) is the whole text and
    // day stays empty, so "field" alone is refused. "modulation:12" gives ModulationDay with day
    // 12; "field:32" is refused.
    const qsizetype colon = text.indexOf(u':');
    const QString kind = text.left(colon);
    const std::optional<int> day = colon < 0 ? std::nullopt : boundedNumber(text.mid(colon + 1), 1, 31);
    if ((kind != u"field" && kind != u"modulation") || !day)
        return QStringLiteral("--chart must be overview, field:DAY or modulation:DAY with DAY 1 to 31, not \"%1\"")
            .arg(text);
    c.chart = kind == u"field" ? report::ChartKind::FieldDay : report::ChartKind::ModulationDay;
    c.day = *day;
    return {};
}

// The output's kind, by its suffix, read once.
Command::Format outputFormat(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased, so report.PDF counts as a PDF. Any other suffix, or none, is
    // Format::None, which check refuses where an output is needed.
    return suffix == u"png"   ? Command::Format::Png
           : suffix == u"bmp" ? Command::Format::Bmp
           : suffix == u"pdf"  ? Command::Format::Pdf
           : suffix == u"html" ? Command::Format::Html
           : suffix == u"xlsx" ? Command::Format::Xlsx
                               : Command::Format::None;
}

// Every option some command refuses, in the order a refusal is told.
const char *const RefusedOptions[] = {"--json", "--out",  "--chart",       "--scale", "--csv",  "--sort",    "--jobs",
                                      "--warn", "--crit", "--min-samples", "-v",      "--last", "--timeout", "--month"};

// "a, b or c"
QString listed(QStringList names, const QString &conjunction)
{
    const QString last = names.takeLast();
    // A single name comes back alone, with no conjunction.
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + u' ' + conjunction + u' ' + last;
}

QStringList commandNames(bool plugins)
{
    // Without plugins, commands marked plugin are left out. Usage's exit-status line uses that
    // shorter list; the error messages list every command.
    QStringList names;
    for (const CommandEntry &command : Commands())
        if (plugins || !command.plugin)
            names << QLatin1String(command.name);
    return names;
}

QString anyCommand()
{
    return listed(commandNames(true), QStringLiteral("or"));
}

QString check(const Command &c, const CommandEntry &command, const QStringList &given)
{
    using Kind = Command::Kind;
    // The checks run in a fixed order and only the first failure is told: the operand, then each
    // refused option in RefusedOptions order, then --json with --csv, then the render and monthly
    // output rules.
    if (c.record.isEmpty()) {
        switch (command.operand) {
        case Operand::Month:
            return QStringLiteral("a month is needed: YYYY/MM on the server, or a local folder");
        case Operand::RecordOrMonth:
            return QStringLiteral("a record or a month is needed");
        case Operand::Record:
            return QStringLiteral("a record is needed: a .GRF file or station/year/MM/record");
        }
    }
    // An option is found here only under its recorded spelling, which is why named and the verbose
    // branch each record a single name.
    for (const char *option : RefusedOptions)
        if (given.contains(QLatin1String(option)) && !command.takes(option))
            return QStringLiteral("%1 does not go with this command").arg(QLatin1String(option));
    if (c.json && c.csv)
        return QStringLiteral("--json and --csv do not go together");
    if (c.kind == Kind::Render) {
        if (c.chart == report::ChartKind::None)
            return QStringLiteral("render needs --chart overview, field:DAY or modulation:DAY");
        if (c.format == Command::Format::None || c.format == Command::Format::Html
            || c.format == Command::Format::Xlsx)
            return QStringLiteral("render needs --out FILE ending in .png, .bmp or .pdf");
        // Only a typed --scale is refused with a PDF; given never holds the default scale.
        if (given.contains(QStringLiteral("--scale")) && c.format == Command::Format::Pdf)
            return QStringLiteral("--scale goes with .png and .bmp; a .pdf is drawn at 1200 dpi");
    }
    if (c.kind == Kind::Monthly && c.format != Command::Format::Pdf && c.format != Command::Format::Html
        && c.format != Command::Format::Xlsx)
        return QStringLiteral("monthly needs --out FILE ending in .pdf, .html or .xlsx");
    // An empty result means the command may run.
    return {};
}

} // namespace

Parsed ParseArguments(const QStringList &arguments)
{
    using Kind = Command::Kind;
    Command c;
    // arguments[0] is the program, so fewer than two entries means no command was named.
    if (arguments.size() < 2)
        return {std::nullopt, QStringLiteral("a command is needed: ") + anyCommand()};
    const QString &name = arguments[1];
    // Help before the command returns a default Command and no error.
    if (name == u"--help" || name == u"-h" || name == u"help")
        return {c, {}};
    if (name == u"--version" || name == u"-V") {
        c.kind = Kind::Version;
        return {c, {}};
    }
    const CommandEntry *command = CommandNamed(name);
    if (!command)
        return {std::nullopt, QStringLiteral("unknown command \"%1\": use %2").arg(name, anyCommand())};
    c.kind = command->kind;

    QStringList given;
    QString error;
    // The loop stops at the first error, so later arguments go unread. A value taken by
    // optionValue has already advanced i past it.
    for (qsizetype i = 2; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &arg = arguments[i];
        // Help among the options discards the command already chosen and returns a fresh Command.
        // --version keeps what was read and changes only the kind.
        if (arg == u"--help" || arg == u"-h")
            return {Command{}, {}};
        if (arg == u"--version" || arg == u"-V") {
            c.kind = Kind::Version;
            return {c, {}};
        }
        if (arg == u"--json" || arg == u"--csv") {
            (arg == u"--json" ? c.json : c.csv) = true;
            given << arg;
        } else if (arg == u"-v" || arg == u"--verbose") {
            c.verbose = true;
            // Both spellings are recorded as -v, the name RefusedOptions uses.
            given << QStringLiteral("-v");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--out"), error)) {
            // A missing value sets error and leaves an empty out with Format::None, but the loop
            // ends there.
            c.out = *v;
            c.format = outputFormat(*v);
            given << QStringLiteral("--out");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--chart"), error)) {
            // A missing value has already set error. parseChart runs only on a present value, and
            // its message fills the still-empty error.
            if (error.isEmpty())
                error = parseChart(*v, c);
            given << QStringLiteral("--chart");
        } else if (valued(arguments, i, "--scale", [](const QString &t) { return boundedNumber(t, 1, MaxScale); },
                          QStringLiteral("a whole number from 1 to %1").arg(MaxScale), c.scale, error, given)
                   || valued(arguments, i, "--month", [](const QString &t) { return boundedNumber(t, 1, 12); },
                             QStringLiteral("1 to 12"), c.month, error, given)
                   || valued(arguments, i, "--jobs", [](const QString &t) { return boundedNumber(t, 1, MaxJobs); },
                             QStringLiteral("a whole number from 1 to %1").arg(MaxJobs), c.jobs, error, given)
                   || valued(arguments, i, "--sort", SortKeyNamed, QStringLiteral("one of ") + SortKeyNames(), c.sort,
                             error, given)
                   || named(arguments, i, {"--warn", "-w", "--warning"}, ReadPluginRange, RangeExpected,
                            c.limits.warn, error, given)
                   || named(arguments, i, {"--crit", "-c", "--critical"}, ReadPluginRange, RangeExpected,
                            c.limits.crit, error, given)
                   || named(arguments, i, {"--timeout", "-t"}, [](const QString &t) { return boundedNumber(t, 1, 86400); },
                            QStringLiteral("a whole number of seconds from 1 to 86400"), c.timeout, error, given)
                   || valued(arguments, i, "--min-samples",
                             [](const QString &t) { return boundedNumber(t, 0, record::LastMonthSample); },
                             QStringLiteral("a whole number from 0 to %1").arg(record::LastMonthSample),
                             c.minSamples, error, given)
                   || valued(arguments, i, "--last", [](const QString &t) { return boundedNumber(t, 1, MaxLastHours); },
                             QStringLiteral("a whole number of hours from 1 to %1").arg(MaxLastHours), c.lastHours,
                             error, given)) {
            // Read into the command, or refused.
        } else if (optionValue(arguments, i, QStringLiteral("--server"), error)) {
            // Checked by the server choice.
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // Any other argument starting with '-' and longer than one character is unknown; a
            // lone "-" falls through to the operand.
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
        } else if (!c.record.isEmpty()) {
            // The message for a second operand names a month or a record, by the command's operand
            // kind.
            error = QStringLiteral("one %1 only, not also \"%2\"")
                        .arg(command->operand == Operand::Month ? QStringLiteral("month") : QStringLiteral("record"),
                             arg);
        } else {
            c.record = arg;
        }
    }
    // Check commands get CheckTimeout unless --timeout was typed.
    if (c.kind == Kind::Check && !given.contains(QStringLiteral("--timeout")))
        c.timeout = CheckTimeout;
    if (error.isEmpty())
        error = check(c, *command, given);
    // On error, the result carries the command's plugin flag along with the message.
    if (!error.isEmpty())
        return {std::nullopt, error, command->plugin};
    return {c, {}};
}

QString Usage(const QString &serverInUse, const desktop::SettingsFiles &files)
{
    QString head = QStringLiteral("Usage: zok-report COMMAND RECORD [options]\n");
    QString commands;
    // The head gets one line for each command with a synopsis; the commands section joins every
    // command's usage text in table order.
    for (const CommandEntry &command : Commands()) {
        if (command.synopsis)
            head += QStringLiteral("       zok-report ") + QLatin1String(command.synopsis) + u'\n';
        commands += QLatin1String(command.usage);
    }
    // Placeholders are filled by number, not by where they stand in the text: %10, the non-plugin
    // commands joined with "and", comes before %1, the server.
    return head
           + QStringLiteral(
                 "\n"
                 "Statistics, CSV and charts of one month record of an FM monitoring station,\n"
                 "and a month of a whole network of stations at once.\n"
                 "RECORD is a local .GRF file, or station/year/MM/record on the data server,\n"
                 "for example \"ROMA/2026/03/RM01-Monte Mario\".\n"
                 "MONTH is YYYY/MM on the data server, current (the month the stations are\n"
                 "in now) or a local folder laid out as the server lays out its records\n"
                 "(station/year/MMM/record.GRF), such as a mirror of it; FOLDER/YYYY/MM\n"
                 "names one month of a folder holding several.\n"
                 "\n"
                 "Commands:\n")
           + commands
           + QStringLiteral(
               "\n"
               "Options:\n"
               "  --server URL   the data server, else $ZOK_SERVER, else [server] url= in\n"
               "                 the settings files below, else the build-time server;\n"
               "                 a server record must arrive within 30 s\n"
               "  --month MM     the month of a local file whose folder (MMM) or header\n"
               "                 does not say it\n"
               "  --jobs N       records read at once, 1 to %2 (default 4)\n"
               "  --sort COLUMN  %3\n"
               "                 (each worst first; station and record A to Z)\n"
               "  --last HOURS   judge only the last HOURS (1 to %4) before the month's\n"
               "                 now, with the month before's records when it starts there\n"
               "  -t, --timeout SECONDS\n"
               "                 give up everything unread after SECONDS; check: UNKNOWN\n"
               "                 (check: default %5; summary and monthly: none)\n"
               "  -w, --warning RANGE, --warn RANGE\n"
               "                 check: WARNING when the overshooting time (%) is in\n"
               "                 alert: N above N, N: below N, ~:N above N, N:M outside,\n"
               "                 @N:M inside (default 1)\n"
               "  -c, --critical RANGE, --crit RANGE\n"
               "                 check: CRITICAL, the same way (default 5); monthly\n"
               "                 marks the overshooting times in alert by either\n"
               "  --min-samples N\n"
               "                 check: a record with fewer samples raises no alarm\n"
               "                 (default %7, a day)\n"
               "  -v             check: a line per record after the status line\n"
               "  -V, --version  the version\n"
               "  --help         this text\n"
               "\n"
               "Exit status of %10: 0 done, 1 a record\n"
               "cannot be read (or the month list, or the output written, or memory runs\n"
               "out), 2 bad usage.\n"
               "Exit status of check alone, as monitoring plugins give it: 0 OK, 1 WARNING,\n"
               "2 CRITICAL, 3 UNKNOWN (a record or month that cannot be read or has no\n"
               "samples, no whole answer within the time limit, bad usage).\n"
               "A month in progress is judged up to the stations' time now (%6):\n"
               "a ten-minute sample is due once its ten minutes are over.\n"
               "\n"
               "The data server in use:\n"
               "  %1\n"
               "\n"
               "Settings files (INI), the user's before the site's:\n"
               "  %8\n"
               "  %9\n")
        // One call: a value holding "%2" is not filled in again.
        .arg(serverInUse, QString::number(MaxJobs), SortKeyNames(), QString::number(MaxLastHours),
             QString::number(CheckTimeout), QLatin1String(record::StationZoneName),
             QString::number(record::SamplesPerDay), files.user, files.site,
             listed(commandNames(false), QStringLiteral("and")));
}

} // namespace cli
