#include "arguments.h"

#include "basic/wholenumber.h"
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
        c.chart = Command::Chart::Overview;
        return {};
    }
    const qsizetype colon = text.indexOf(u':');
    const QString kind = text.left(colon);
    const std::optional<int> day = colon < 0 ? std::nullopt : boundedNumber(text.mid(colon + 1), 1, 31);
    if ((kind != u"field" && kind != u"modulation") || !day)
        return QStringLiteral("--chart must be overview, field:DAY or modulation:DAY with DAY 1 to 31, not \"%1\"")
            .arg(text);
    c.chart = kind == u"field" ? Command::Chart::Field : Command::Chart::Modulation;
    c.day = *day;
    return {};
}

// The output's kind, by its suffix, read once.
Command::Format outputFormat(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"png"   ? Command::Format::Png
           : suffix == u"bmp" ? Command::Format::Bmp
           : suffix == u"pdf"  ? Command::Format::Pdf
           : suffix == u"html" ? Command::Format::Html
           : suffix == u"xlsx" ? Command::Format::Xlsx
                               : Command::Format::None;
}

QString check(const Command &c, const QStringList &given)
{
    using Kind = Command::Kind;
    if (c.record.isEmpty() && (c.kind == Kind::Summary || c.kind == Kind::Monthly))
        return QStringLiteral("a month is needed: YYYY/MM on the server, or a local folder");
    if (c.record.isEmpty() && c.kind == Kind::Check)
        return QStringLiteral("a record or a month is needed");
    if (c.record.isEmpty())
        return QStringLiteral("a record is needed: a .GRF file or station/year/MM/record");
    const auto only = [&](const char *option, std::initializer_list<Kind> kinds) -> QString {
        if (given.contains(QLatin1String(option)) && std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end())
            return QStringLiteral("%1 does not go with this command").arg(QLatin1String(option));
        return {};
    };
    for (const QString &e :
         {only("--json", {Kind::Stats, Kind::Summary}), only("--out", {Kind::Csv, Kind::Render, Kind::Monthly}),
          only("--chart", {Kind::Render}), only("--scale", {Kind::Render}), only("--csv", {Kind::Summary}),
          only("--sort", {Kind::Summary, Kind::Monthly}), only("--jobs", {Kind::Summary, Kind::Check, Kind::Monthly}),
          only("--warn", {Kind::Check, Kind::Monthly}), only("--crit", {Kind::Check, Kind::Monthly}),
          only("--min-samples", {Kind::Check}), only("-v", {Kind::Check}),
          only("--last", {Kind::Summary, Kind::Check}),
          only("--timeout", {Kind::Summary, Kind::Check, Kind::Monthly}),
          only("--month", {Kind::Stats, Kind::Csv, Kind::Render, Kind::Check})})
        if (!e.isEmpty())
            return e;
    if (c.json && c.csv)
        return QStringLiteral("--json and --csv do not go together");
    if (c.kind == Kind::Render) {
        if (c.chart == Command::Chart::None)
            return QStringLiteral("render needs --chart overview, field:DAY or modulation:DAY");
        if (c.format == Command::Format::None || c.format == Command::Format::Html
            || c.format == Command::Format::Xlsx)
            return QStringLiteral("render needs --out FILE ending in .png, .bmp or .pdf");
        if (given.contains(QStringLiteral("--scale")) && c.format == Command::Format::Pdf)
            return QStringLiteral("--scale goes with .png and .bmp; a .pdf is drawn at 1200 dpi");
    }
    if (c.kind == Kind::Monthly && c.format != Command::Format::Pdf && c.format != Command::Format::Html
        && c.format != Command::Format::Xlsx)
        return QStringLiteral("monthly needs --out FILE ending in .pdf, .html or .xlsx");
    return {};
}

} // namespace

Parsed ParseArguments(const QStringList &arguments)
{
    using Kind = Command::Kind;
    Command c;
    if (arguments.size() < 2)
        return {std::nullopt, QStringLiteral("a command is needed: stats, csv, render, summary, check or monthly")};
    const QString &name = arguments[1];
    if (name == u"--help" || name == u"-h" || name == u"help")
        return {c, {}};
    if (name == u"--version" || name == u"-V") {
        c.kind = Kind::Version;
        return {c, {}};
    }
    if (name == u"stats")
        c.kind = Kind::Stats;
    else if (name == u"csv")
        c.kind = Kind::Csv;
    else if (name == u"render")
        c.kind = Kind::Render;
    else if (name == u"summary")
        c.kind = Kind::Summary;
    else if (name == u"check")
        c.kind = Kind::Check;
    else if (name == u"monthly")
        c.kind = Kind::Monthly;
    else
        return {std::nullopt,
                QStringLiteral("unknown command \"%1\": use stats, csv, render, summary, check or monthly").arg(name)};

    QStringList given;
    QString error;
    for (qsizetype i = 2; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &arg = arguments[i];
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
            given << QStringLiteral("-v");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--out"), error)) {
            c.out = *v;
            c.format = outputFormat(*v);
            given << QStringLiteral("--out");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--chart"), error)) {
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
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
        } else if (!c.record.isEmpty()) {
            error = QStringLiteral("one %1 only, not also \"%2\"")
                        .arg(c.kind == Kind::Summary || c.kind == Kind::Monthly ? QStringLiteral("month")
                                                                                : QStringLiteral("record"),
                             arg);
        } else {
            c.record = arg;
        }
    }
    if (c.kind == Kind::Check && !given.contains(QStringLiteral("--timeout")))
        c.timeout = CheckTimeout;
    if (error.isEmpty())
        error = check(c, given);
    if (!error.isEmpty())
        return {std::nullopt, error, c.kind == Kind::Check};
    return {c, {}};
}

QString Usage(const QString &serverInUse, const desktop::SettingsFiles &files)
{
    return QStringLiteral(
               "Usage: zok-report COMMAND RECORD [options]\n"
               "       zok-report summary MONTH [options]\n"
               "       zok-report check RECORD|MONTH [options]\n"
               "       zok-report monthly MONTH --out FILE [options]\n"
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
               "Commands:\n"
               "  stats RECORD [--json]     samples present, field strength, field OK,\n"
               "                            deviation above 75 kHz, overmodulation,\n"
               "                            variation, stereo and RDS, per day and month\n"
               "  csv RECORD [--out FILE]   every data line as a CSV row (RFC 4180),\n"
               "                            to standard output unless FILE is given;\n"
               "                            station and programme cut to 256 characters\n"
               "  render RECORD --chart CHART --out FILE [--scale N]\n"
               "                            the chart as the report window draws it;\n"
               "                            CHART: overview, field:DAY or modulation:DAY;\n"
               "                            FILE: .png, .bmp or .pdf (vectors); N: 1 to 4\n"
               "  summary MONTH [--csv | --json] [--sort COLUMN] [--jobs N]\n"
               "                            one row per record: samples present, the\n"
               "                            overshooting time (samples above 75 kHz), the\n"
               "                            worst day, days with overshoot, the highest\n"
               "                            deviation, the mean field strength and the\n"
               "                            share below the field-OK level, stereo, RDS;\n"
               "                            worst overshooting time first\n"
               "  check RECORD|MONTH [-w RANGE] [-c RANGE] [-t SECONDS] [--last HOURS]\n"
               "        [--min-samples N] [--jobs N] [-v]\n"
               "                            a monitoring plugin (Nagios, Icinga, Zabbix):\n"
               "                            one status line judged by the worst\n"
               "                            overshooting time, with performance data\n"
               "  monthly MONTH --out FILE [-w RANGE] [-c RANGE] [--sort COLUMN] [--jobs N]\n"
               "          [-t SECONDS]\n"
               "                            the month's report: the summary table, the\n"
               "                            overshooting times in alert by the warning or\n"
               "                            critical range marked, and each record's\n"
               "                            overview with its figures and worst days;\n"
               "                            FILE: .pdf (A4, with an outline), .html (one\n"
               "                            file, the table sorts on a click) or .xlsx (a\n"
               "                            summary sheet and a sheet of days per record)\n"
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
               "Exit status of stats, csv, render, summary and monthly: 0 done, 1 a record\n"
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
             QString::number(record::SamplesPerDay), files.user, files.site);
}

} // namespace cli
