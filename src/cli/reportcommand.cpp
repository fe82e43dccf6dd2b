#include "reportcommand.h"

#include "basic/plaintext.h"
#include "basic/savefile.h"
#include "basic/wholenumber.h"
#include "charts/overview.h"
#include "diruz/serverchoice.h"
#include "diruz/urls.h"
#include "record/check.h"
#include "record/header.h"
#include "record/sample.h"
#include "recordsource.h"
#include "report/chartswitch.h"
#include "report/export.h"
#include "report/monthstats.h"
#include "report/recordcsv.h"
#include "report/recordmodel.h"
#include "report/reportstate.h"
#include "statsoutput.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <new>

namespace cli {

namespace {

const QString Program = QStringLiteral("zok-report");
constexpr int MaxScale = 4;

// One line on standard error. Reasons quote names from the command line and
// the server's words, so nothing in them may act on the terminal.
void tell(QIODevice &err, const QString &line)
{
    err.write(basic::TerminalText(line).toUtf8() + '\n');
}

// The value of an option given as "--name value" or "--name=value".
std::optional<QString> optionValue(const QStringList &arguments, qsizetype &i, const QString &name, QString &error)
{
    const QString &arg = arguments[i];
    if (arg.startsWith(name + u'='))
        return arg.mid(name.size() + 1);
    if (arg != name)
        return std::nullopt;
    if (i + 1 >= arguments.size()) {
        error = name + QStringLiteral(" needs a value");
        return QString();
    }
    return arguments[++i];
}

// A whole number from lo to hi, or nothing.
std::optional<int> boundedNumber(const QString &text, int lo, int hi)
{
    const int value = basic::WholeNumber(text, 2);
    return value >= lo && value <= hi ? std::optional<int>(value) : std::nullopt;
}

QString parseChart(const QString &text, Command &c)
{
    if (text == u"overview") {
        c.chart = text;
        return {};
    }
    const qsizetype colon = text.indexOf(u':');
    const QString kind = text.left(colon);
    const std::optional<int> day = colon < 0 ? std::nullopt : boundedNumber(text.mid(colon + 1), 1, 31);
    if ((kind != u"field" && kind != u"modulation") || !day)
        return QStringLiteral("--chart must be overview, field:DAY or modulation:DAY with DAY 1 to 31, not \"%1\"")
            .arg(text);
    c.chart = kind;
    c.day = *day;
    return {};
}

QString check(const Command &c, const QStringList &given)
{
    using Kind = Command::Kind;
    if (c.record.isEmpty())
        return QStringLiteral("a record is needed: a .GRF file or station/year/MM/record");
    const auto only = [&](const char *option, std::initializer_list<Kind> kinds) -> QString {
        if (given.contains(QLatin1String(option)) && std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end())
            return QStringLiteral("%1 does not go with this command").arg(QLatin1String(option));
        return {};
    };
    for (const QString &e : {only("--json", {Kind::Stats}), only("--out", {Kind::Csv, Kind::Render}),
                             only("--chart", {Kind::Render}), only("--scale", {Kind::Render})})
        if (!e.isEmpty())
            return e;
    if (c.kind == Kind::Render) {
        if (c.chart.isEmpty())
            return QStringLiteral("render needs --chart overview, field:DAY or modulation:DAY");
        const QString suffix = QFileInfo(c.out).suffix().toLower();
        if (suffix != u"png" && suffix != u"bmp" && suffix != u"pdf")
            return QStringLiteral("render needs --out FILE ending in .png, .bmp or .pdf");
        if (given.contains(QStringLiteral("--scale")) && suffix == u"pdf")
            return QStringLiteral("--scale goes with .png and .bmp; a .pdf is drawn at 1200 dpi");
    }
    return {};
}

} // namespace

Parsed ParseArguments(const QStringList &arguments)
{
    using Kind = Command::Kind;
    Command c;
    if (arguments.size() < 2)
        return {std::nullopt, QStringLiteral("a command is needed: stats, csv or render")};
    const QString &name = arguments[1];
    if (name == u"--help" || name == u"-h" || name == u"help")
        return {c, {}};
    if (name == u"stats")
        c.kind = Kind::Stats;
    else if (name == u"csv")
        c.kind = Kind::Csv;
    else if (name == u"render")
        c.kind = Kind::Render;
    else
        return {std::nullopt, QStringLiteral("unknown command \"%1\": use stats, csv or render").arg(name)};

    QStringList given;
    QString error;
    for (qsizetype i = 2; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--help" || arg == u"-h")
            return {Command{}, {}};
        if (arg == u"--json") {
            c.json = true;
            given << arg;
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--out"), error)) {
            c.out = *v;
            given << QStringLiteral("--out");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--chart"), error)) {
            if (error.isEmpty())
                error = parseChart(*v, c);
            given << QStringLiteral("--chart");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--scale"), error)) {
            const std::optional<int> scale = boundedNumber(*v, 1, MaxScale);
            if (error.isEmpty() && !scale)
                error = QStringLiteral("--scale must be a whole number from 1 to %1, not \"%2\"").arg(MaxScale).arg(*v);
            c.scale = scale.value_or(1);
            given << QStringLiteral("--scale");
        } else if (const auto v = optionValue(arguments, i, QStringLiteral("--month"), error)) {
            const std::optional<int> month = boundedNumber(*v, 1, 12);
            if (error.isEmpty() && !month)
                error = QStringLiteral("--month must be 1 to 12, not \"%1\"").arg(*v);
            c.month = month.value_or(0);
        } else if (optionValue(arguments, i, QStringLiteral("--server"), error)) {
            // Checked by the server choice.
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
        } else if (!c.record.isEmpty()) {
            error = QStringLiteral("one record only, not also \"%1\"").arg(arg);
        } else {
            c.record = arg;
        }
    }
    if (error.isEmpty())
        error = check(c, given);
    if (!error.isEmpty())
        return {std::nullopt, error};
    return {c, {}};
}

QString Usage()
{
    return QStringLiteral(
               "Usage: zok-report COMMAND RECORD [options]\n"
               "\n"
               "Statistics, CSV and charts of one month record of an FM monitoring station.\n"
               "RECORD is a local .GRF file, or station/year/MM/record on the data server,\n"
               "for example \"ROMA/2026/03/RM01-Monte Mario\".\n"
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
               "\n"
               "Options:\n"
               "  --server URL   the data server (else $ZOK_SERVER, else %1);\n"
               "                 a server record must arrive within 30 s\n"
               "  --month MM     the month of a local file whose folder (MMM) or header\n"
               "                 does not say it\n"
               "  --help         this text\n"
               "\n"
               "Exit status: 0 done, 1 the record cannot be read (or the output written,\n"
               "or memory runs out), 2 bad usage.\n")
        .arg(diruz::BaseUrl());
}

namespace {

struct Run {
    const Command &c;
    const RecordName &name;
    const LoadedRecord &record;
    QIODevice &out;
    QIODevice &err;

    int fail(int status, const QString &reason) const
    {
        tell(err, Program + QStringLiteral(": ") + reason);
        return status;
    }

    QString year() const { return record::ReadRecordHeader(record.List3).Anno; }
    int days(int month) const { return QDate(year().toInt(), month, 1).daysInMonth(); }

    int needMonth() const
    {
        return fail(BadUsage, QStringLiteral("the month of %1 is not known: give --month MM").arg(c.record));
    }

    // To standard output when no path is given.
    int save(const QString &path, const std::function<bool(QIODevice &)> &writeTo) const
    {
        if (path.isEmpty())
            return writeTo(out) ? Ok : fail(Unreadable, QStringLiteral("cannot write the output"));
        QString error;
        if (basic::SaveWhole(path, writeTo, &error))
            return Ok;
        return fail(Unreadable, QStringLiteral("%1: cannot be written (%2)").arg(path, error));
    }

    int write(const QString &path, const QByteArray &bytes) const
    {
        return save(path, [&](QIODevice &device) { return device.write(bytes) == bytes.size(); });
    }

    int stats(int month) const
    {
        const record::CheckedRecord checked =
            record::CheckRecord(record.List3, month ? days(month) * 144 + 1 : record::LastMonthSample);
        int lastDay = 0;
        if (month) {
            lastDay = days(month);
        } else {
            // Without a month, up to the last day with a sample; the one after
            // day 31 is the next month's.
            for (qsizetype i = 3; i < checked.List3.size(); ++i)
                lastDay = std::max(lastDay, std::min(31, (record::ReadMonthSample(checked.List3[i]).n.value() - 1) / 144 + 1));
        }
        const record::RecordHeader header = record::ReadRecordHeader(checked.List3);
        const RecordInfo info{name.record, header.Intest1, header.Intest2, header.Anno, month, checked.badLines};
        const report::MonthStats stats = report::MonthStatistics(checked.List3, lastDay);
        return write({}, c.json ? StatsJson(stats, info) : StatsTable(stats, info).toUtf8());
    }

    int csv(int month) const
    {
        if (!month)
            return needMonth();
        const record::CheckedRecord checked = record::CheckRecord(record.List3, days(month) * 144 + 1);
        if (checked.badLines)
            tell(err, QStringLiteral("%1: %2 bad lines skipped").arg(Program).arg(checked.badLines));
        if (report::CsvCutsHeader(checked.List3))
            tell(err, QStringLiteral("%1: a station or programme text longer than %2 characters is cut to %2 in the CSV")
                          .arg(Program)
                          .arg(report::CsvHeaderTextMax));
        const QDate firstDay(year().toInt(), month, 1);
        return save(c.out, [&](QIODevice &device) { return report::WriteRecordCsv(checked.List3, firstDay, device); });
    }

    int render(int month) const
    {
        if (!month)
            return needMonth();
        if (c.day > days(month))
            return fail(BadUsage, QStringLiteral("%1 %2 has %3 days, not %4")
                                      .arg(report::ReportMonthName(month), year())
                                      .arg(days(month))
                                      .arg(c.day));
        report::ReportState state;
        report::SetRecordText(state, name.record);
        state.sNomeMese = report::ReportMonthName(month);
        // The window refuses a record its model cannot load whole, and so does this.
        if (!report::LoadDayData(record.List3, int16_t(c.day), state.model))
            return fail(Unreadable, QStringLiteral("%1: cannot be drawn (a sample number beyond the 16-bit range)")
                                        .arg(c.record));
        charts::ChartPage page(c.scale);
        if (c.chart == u"overview") {
            if (!charts::DrawOverview(page, state.model.lst_item_month, report::ReportHeader(state)))
                return fail(Unreadable, QStringLiteral("%1: cannot be drawn (a field strength of 836 or more)")
                                            .arg(c.record));
        } else {
            state.iGiorno = int16_t(c.day);
            if (c.chart == u"field")
                report::ShowFieldDay(state, page, record.List3);
            else
                report::ShowModulationDay(state, page, record.List3);
        }

        const QString suffix = QFileInfo(c.out).suffix().toLower();
        if (suffix != u"pdf") {
            if (report::SaveChartBitmap(c.out, page.Pic.image(), suffix == u"png" ? "PNG" : "BMP"))
                return Ok;
            return fail(Unreadable, QStringLiteral("%1: cannot be written").arg(c.out));
        }
        // As the window prints it, on an A4 PDF page at a printer's resolution;
        // made whole in memory first, so that it is saved like any other output.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&bytes);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(1200);
        if (!report::PrintChart(page.Pic, pdf))
            return fail(Unreadable, QStringLiteral("%1: cannot be written").arg(c.out));
        return write(c.out, bytes.data());
    }
};

int runCommand(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err)
{
    const Parsed parsed = ParseArguments(arguments);
    if (!parsed.command) {
        tell(err, Program + QStringLiteral(": ") + parsed.error);
        tell(err, QStringLiteral("Try \"zok-report --help\"."));
        return BadUsage;
    }
    const Command &c = *parsed.command;
    if (c.kind == Command::Kind::Help) {
        const QByteArray usage = Usage().toUtf8();
        if (out.write(usage) == usage.size())
            return Ok;
        tell(err, Program + QStringLiteral(": cannot write the output"));
        return Unreadable;
    }
    const RecordName name = NameRecord(c.record);
    const bool remote = name.path.isEmpty();
    // The environment's server matters for a server record only; a server
    // given on the command line is checked always.
    const diruz::ServerChoice server = diruz::ChooseServer(arguments, remote ? serverEnvironment : QString());
    if (!server.error.isEmpty()) {
        tell(err, server.error);
        return BadUsage;
    }
    const QString before = server.url.isEmpty() ? diruz::BaseUrl() : diruz::setBaseUrl(server.url);
    const auto restore = qScopeGuard([&] { diruz::setBaseUrl(before); });

    const auto usage = [&](const QString &reason) {
        tell(err, Program + QStringLiteral(": ") + reason);
        return BadUsage;
    };
    if (remote && c.month && c.month != name.month)
        return usage(QStringLiteral("--month is for a local file; %1 is a record of month %2")
                         .arg(c.record)
                         .arg(name.month));
    if (!remote && !c.out.isEmpty() && QFileInfo(c.out).exists()
        && QFileInfo(c.out).canonicalFilePath() == QFileInfo(name.path).canonicalFilePath())
        return usage(QStringLiteral("--out would write over the record it reads"));

    const LoadedRecord record = LoadRecord(name);
    const Run run{c, name, record, out, err};
    if (!record.error.isEmpty())
        return run.fail(Unreadable, record.error);

    const int month = c.month ? c.month : record.month;
    switch (c.kind) {
    case Command::Kind::Stats:
        return run.stats(month);
    case Command::Kind::Csv:
        return run.csv(month);
    case Command::Kind::Render:
        return run.render(month);
    case Command::Kind::Help:
        break;
    }
    return Ok;
}

} // namespace

int RunReport(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err)
{
    try {
        return runCommand(arguments, serverEnvironment, out, err);
    } catch (const std::bad_alloc &) {
        // An output file stays as it was, as on any failure; this line needs no memory.
        err.write("zok-report: not enough memory\n");
        return Unreadable;
    }
}

} // namespace cli
