/*
 * Runs the zok-report command line. RunReport parses the arguments, answers help and version
 * itself, hands every other command to its entry, and catches running out of memory at the top.
 * The stats, csv and render commands go through runRecord, which picks the server, loads one
 * record and calls a Run member with the month resolved. RunNetwork serves summary, check and
 * monthly over a month or one record, with an optional deadline and, for monthly, a page per
 * record spooled as it arrives. Both set the server base URL for the run and restore the previous
 * one on return. Reasons go to err through tell, and check always tries to leave a monitoring
 * status line on out.
 */
#include "reportcommand.h"

#include "basic/plaintext.h"
#include "basic/savefile.h"
#include "charts/overview.h"
#include "commands.h"
#include "desktop/environment.h"
#include "diruz/serverchoice.h"
#include "diruz/urls.h"
#include "monitorcheck.h"
#include "monthlyreport.h"
#include "monthrecords.h"
#include "networksummary.h"
#include "overviewpage.h"
#include "record/check.h"
#include "record/header.h"
#include "record/sampletime.h"
#include "record/savedrecord.h"
#include "recordsource.h"
#include "report/chartswitch.h"
#include "report/export.h"
#include "report/monthstats.h"
#include "report/recordcsv.h"
#include "report/recordmodel.h"
#include "report/recordsummary.h"
#include "report/reportstate.h"
#include "statsoutput.h"
#include "summaryoutput.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <optional>

namespace cli {

namespace {

const QString Program = QStringLiteral("zok-report");

// One line on standard error. Reasons quote names from the command line and
// the server's words, so nothing in them may act on the terminal.
void tell(QIODevice &err, const QString &line)
{
    err.write(basic::TerminalText(line).toUtf8() + '\n');
}

// A check that cannot be made still gives the monitoring system its status line.
int unknown(QIODevice &out, const QString &why)
{
    // Writes the status line and returns PluginUnknown, so a failed check still reports "unknown"
    // rather than a usage status.
    out.write(UnknownVerdict(why).line.toUtf8() + '\n');
    return PluginUnknown;
}

} // namespace

namespace {

// References to the command, name, loaded record and streams, valid only during runRecord. Each
// command member takes the month already resolved as --month, else the record's own month, 0 when
// unknown.
struct Run {
    const Command &c;
    const RecordName &name;
    const LoadedRecord &record;
    QIODevice &out;
    QIODevice &err;

    // Returns the given status so callers can write `return fail(...)`.
    int fail(int status, const QString &reason) const
    {
        tell(err, Program + QStringLiteral(": ") + reason);
        return status;
    }

    // The year comes from the header's Anno text, which the record check requires; days() counts
    // the days of that month in that year.
    QString year() const { return record::ReadRecordHeader(record.header).Anno; }
    int days(int month) const { return QDate(year().toInt(), month, 1).daysInMonth(); }

    int needMonth() const
    {
        // csv and render cannot lay samples out on dates without a month, so they stop here with
        // BadUsage.
        return fail(BadUsage, QStringLiteral("the month of %1 is not known: give --month MM").arg(c.record));
    }

    // To standard output when no path is given.
    int save(const QString &path, const std::function<bool(QIODevice &)> &writeTo) const
    {
        // An empty path means standard output. Otherwise SaveWhole writes the file and reports its
        // reason on failure.
        if (path.isEmpty())
            return writeTo(out) ? Ok : fail(Unreadable, QStringLiteral("cannot write the output"));
        QString error;
        if (basic::SaveWhole(path, writeTo, &error))
            return Ok;
        return fail(Unreadable, QStringLiteral("%1: cannot be written (%2)").arg(path, error));
    }

    int write(const QString &path, const QByteArray &bytes) const
    {
        // Counts as written only when every byte went out.
        return save(path, [&](QIODevice &device) { return device.write(bytes) == bytes.size(); });
    }

    int stats(int month) const
    {
        // Scanned again with the resolved month, which may be the --month given for a local file.
        const record::ScannedRecord scan = record::ScanRecord(record.text, month);
        // Without a month, up to the last day with a sample; the one after
        // day 31 is the next month's.
        const int perDay = record::SamplesPerDay;
        // With a month, every day of that month is shown. Without one, the count rounds up from
        // scan.samples.highest() by SamplesPerDay: a highest of SamplesPerDay + 1 gives
        // (2·SamplesPerDay)/SamplesPerDay = 2 days, capped at 31.
        const int lastDay = month ? days(month) : std::min(31, (scan.samples.highest() + perDay - 1) / perDay);
        const record::RecordHeader header = record::ReadRecordHeader(scan.header);
        const RecordInfo info{name.record, header.Intest1, header.Intest2, header.Anno, month, scan.badLines};
        const report::MonthStats stats = report::MonthStatistics(scan.samples, lastDay);
        // Always to standard output; --out is not used by stats.
        return write({}, c.json ? StatsJson(stats, info) : StatsTable(stats, info).toUtf8());
    }

    int csv(int month) const
    {
        if (!month)
            return needMonth();
        const record::ScannedRecord scan =
            record::ScanRecord(record.text, month, record::DataLines::AlsoInFileOrder);
        // Bad lines are only reported; the CSV is still written from the lines that could be read.
        if (scan.badLines)
            tell(err, QStringLiteral("%1: %2 bad lines skipped").arg(Program).arg(scan.badLines));
        const record::RecordHeader header = record::ReadRecordHeader(scan.header);
        if (report::CsvCutsHeader(header))
            tell(err, QStringLiteral("%1: a station or programme text longer than %2 characters is cut to %2 in the CSV")
                          .arg(Program)
                          .arg(report::CsvHeaderTextMax));
        const QDate firstDay(year().toInt(), month, 1);
        return save(c.out,
                    [&](QIODevice &device) { return report::WriteRecordCsv(header, scan.inFileOrder, firstDay, device); });
    }

    int render(int month) const
    {
        if (!month)
            return needMonth();
        // Rejects a day past the month's end; for example, February 2023 has 28 days, so day 30
        // stops here with BadUsage.
        if (c.day > days(month))
            return fail(BadUsage, QStringLiteral("%1 %2 has %3 days, not %4")
                                      .arg(report::ReportMonthName(month), year())
                                      .arg(days(month))
                                      .arg(c.day));
        // A PDF is printed from the page, so its canvas must support printing as well as the
        // image.
        charts::ChartPage page(c.scale, c.format == Command::Format::Pdf ? charts::Canvas::Use::ImageAndPrint
                                                                         : charts::Canvas::Use::ImageOnly);
        const QStringList List3 = record::RecordLinesOf(record.text);
        // The overview chart draws the whole month directly. The field and modulation charts first
        // need the record loaded into a ReportState for the chosen day.
        if (c.chart == report::ChartKind::Overview) {
            const QString problem = DrawRecordOverview(List3, name.record, month, page);
            if (!problem.isEmpty())
                return fail(Unreadable, c.record + QStringLiteral(": ") + problem);
        } else {
            report::ReportState state;
            const QString problem = LoadReport(List3, name.record, month, c.day, state);
            if (!problem.isEmpty())
                return fail(Unreadable, c.record + QStringLiteral(": ") + problem);
            if (c.chart == report::ChartKind::FieldDay)
                report::ShowFieldDay(state, page, List3);
            else
                report::ShowModulationDay(state, page, List3);
        }

        // PNG and BMP go straight to c.out from the page's image.
        if (c.format != Command::Format::Pdf) {
            if (report::SaveChartBitmap(c.out, page.Pic.image(), c.format == Command::Format::Png ? "PNG" : "BMP"))
                return Ok;
            return fail(Unreadable, QStringLiteral("%1: cannot be written").arg(c.out));
        }
        // As the window prints it, on an A4 PDF page at a printer's resolution;
        // made whole in memory first, so that it is saved like any other output.
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        // The writer targets the in-memory buffer, so a failed print leaves any existing output
        // file untouched.
        QPdfWriter pdf(&bytes);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(1200);
        if (!report::PrintChart(page.Pic, pdf))
            return fail(Unreadable, QStringLiteral("%1: cannot be written").arg(c.out));
        // Through save, so an empty --out sends the PDF to standard output.
        return write(c.out, bytes.data());
    }
};

// The station folder of a local record in the server's layout
// (station/year/MMM/record.GRF), else empty.
QString localStation(const QString &path)
{
    // Uses the same two steps up as MonthBefore: month folder, year folder, station folder. It is
    // empty at the filesystem root.
    if (!record::FolderMonth(path))
        return {};
    QDir folder = QFileInfo(path).absoluteDir();
    return folder.cdUp() && folder.cdUp() ? folder.dirName() : QString();
}

// The environment's server and the settings matter for the server's records
// only; a server given on the command line is checked always. Settings passed
// over are said on err.
diruz::ServerChoice chooseServer(const QStringList &arguments, const QString &environment, bool remote,
                                 QIODevice &err)
{
    // For a local record, the environment and settings files are passed as empty, so only a server
    // given in the arguments is checked.
    const diruz::ServerChoice server = diruz::ChooseServer(arguments, remote ? environment : QString(),
                                                           remote ? desktop::SettingsFilesInUse()
                                                                  : desktop::SettingsFiles{});
    for (const QString &note : server.notes)
        tell(err, note);
    return server;
}

// The month of the first record read, for a folder that does not name it.
QDate firstMonth(const std::vector<SummaryRow> &rows)
{
    // Rows without a valid first date are skipped; with none valid, the date is invalid and the
    // caller falls back to the month's label.
    for (const SummaryRow &row : rows)
        if (row.first.isValid())
            return row.first;
    return {};
}

// monthly: the document of the rows, from the pages made as they arrived.
// `pageLost`: why a page could not be kept, when one could not.
int writeMonthly(const Command &c, ReportFormat format, const MonthRecords &listed, const std::vector<SummaryRow> &rows,
                 PageSpool &pages, const std::optional<QString> &pageLost, const ReportHeading &heading, QIODevice &err,
                 bool whole)
{
    // A month whose list could not be had at all leaves the last report as it was.
    if (listed.records.isEmpty() && !listed.unlisted.isEmpty()) {
        tell(err, Program + QStringLiteral(": %1: not written: no record of the month is known").arg(c.out));
        return Unreadable;
    }
    if (pageLost) {
        tell(err, Program + QStringLiteral(": %1: cannot be written (%2)")
                                .arg(c.out, pageLost->isEmpty() ? QStringLiteral("not enough memory for a page")
                                                                : *pageLost));
        return Unreadable;
    }
    QString error;
    if (!WriteReport(format, c.out, rows, pages, heading, error)) {
        tell(err, Program + QStringLiteral(": %1: cannot be written (%2)").arg(c.out, error));
        return Unreadable;
    }
    // Rows without figures are records that were listed but not read.
    const auto unread = std::count_if(rows.begin(), rows.end(), [](const SummaryRow &r) { return !r.figures; });
    if (unread)
        tell(err, Program + QStringLiteral(": %1 of %2 records cannot be read; the report names them with their reasons")
                                .arg(unread)
                                .arg(rows.size()));
    // The report is written but the exit status still says the run was incomplete.
    return whole ? Ok : Unreadable;
}

} // namespace

int RunNetwork(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
               QIODevice &err)
{
    const bool check = c.kind == Command::Kind::Check;
    const auto usage = [&](const QString &reason) {
        tell(err, Program + QStringLiteral(": ") + reason);
        // For check, the reason also becomes the "unknown" status line on out.
        return check ? unknown(out, reason) : int(BadUsage);
    };
    // A check may name a single record instead of a month; the other commands need a month.
    const std::optional<MonthPlace> month = NameMonth(c.record);
    if (!month && !check)
        return usage(QStringLiteral("\"%1\" is no month: give YYYY/MM on the server, or a local folder").arg(c.record));
    const RecordName name = month ? RecordName{} : NameRecord(c.record);
    // A month without a folder, or a record without a local path, is read from the server.
    const bool remote = month ? month->folder.isEmpty() : name.path.isEmpty();
    // Months and server records carry their own month, so --month is refused for them.
    if (c.month && (month || remote))
        return usage(QStringLiteral("--month is for a local record file"));

    const diruz::ServerChoice server = chooseServer(arguments, serverEnvironment, remote, err);
    // Drops the text up to the first ": ", since usage puts the program name in front; "x: bad
    // url" becomes "bad url".
    if (!server.error.isEmpty())
        return usage(server.error.section(QStringLiteral(": "), 1));
    // setBaseUrl returns the previous URL; the scope guard puts it back on every return.
    const QString before = diruz::setBaseUrl(server.url);
    const auto restore = qScopeGuard([&] { diruz::setBaseUrl(before); });

    // Everything unread at the time limit is given up, lists and records alike.
    const Deadline until = c.timeout ? Deadline(std::chrono::steady_clock::now() + std::chrono::seconds(c.timeout))
                                     : std::nullopt;
    const auto late = [&] { return until && std::chrono::steady_clock::now() >= *until; };
    MonthRecords listed;
    if (month) {
        // The listing uses the same deadline and job count as the reading.
        listed = ListMonth(*month, c.jobs, until);
        if (!listed.usageError.isEmpty())
            return usage(listed.usageError);
    } else {
        RecordName one = name;
        // The month for a single record is the server record's own, else --month, else the local
        // folder's, 0 when none applies.
        one.month = remote ? name.month : c.month ? c.month : record::FolderMonth(name.path);
        listed.records.append({remote ? name.cells[0] : localStation(name.path), name.record, one, {}});
    }
    for (const QString &problem : std::as_const(listed.problems))
        tell(err, Program + QStringLiteral(": ") + problem);

    // The clock fixes "now" in station time once, so every record and the due count agree on it.
    const SummaryClock clock{record::StationTime(desktop::Now()), c.lastHours, until};
    // The month's report makes each record's page as the record arrives.
    const bool monthly = c.kind == Command::Kind::Monthly;
    const ReportFormat format = c.format == Command::Format::Pdf    ? ReportFormat::Pdf
                                : c.format == Command::Format::Html ? ReportFormat::Html
                                                                    : ReportFormat::Xlsx;
    PageSpool pages;
    // The spool is sized for every listed record before any is read.
    if (monthly && !pages.open(listed.records.size())) {
        tell(err, Program + QStringLiteral(": ") + pages.error());
        return Unreadable;
    }
    std::atomic<bool> pageLost{false};
    // Called for each record as it is read. A page that cannot be stored, or running out of
    // memory, only sets the flag, so the reading of other records goes on and writeMonthly refuses
    // the report afterwards.
    const RecordRead makePage = [&](const SummaryRow &row, const QString &text) {
        try {
            const QByteArray page = MakeRecordPage(format, row, text);
            if (!page.isEmpty() && !pages.put(row.listed, page))
                pageLost = true;
        } catch (const std::bad_alloc &) {
            pageLost = true;
        }
    };
    // An empty RecordRead means no pages are made outside the monthly report.
    std::vector<SummaryRow> rows = SummariseRecords(listed.records, c.jobs, clock, monthly ? makePage : RecordRead());
    // The month, when its name says it (not a folder of whichever month):
    // what its records were due, whether or not any could be read.
    const QDate first = month && month->year ? QDate(month->year, month->month, 1)
                        : !month && remote   ? QDate(name.cells[1].toInt(), name.month, 1)
                                             : QDate();
    // Whole means the month's list was complete and every row has figures.
    const bool whole = listed.unlisted.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const SummaryRow &r) {
        return r.figures.has_value();
    });
    if (check) {
        // With no known month, nothing is due, so the sample count cannot fall short.
        const int due = first.isValid() ? report::DueSamples(first, clock.stationNow, c.lastHours) : 0;
        CheckContext context{listed.unlisted, listed.otherVersion, c.minSamples, due,
                             !whole && late() ? c.timeout : 0, c.verbose};
        const Verdict verdict = JudgeOvershoot(rows, context, c.limits);
        const QByteArray line = verdict.line.toUtf8() + '\n';
        // If the status line cannot be written, the exit status falls back to PluginUnknown.
        return out.write(line) == line.size() ? int(verdict.status) : int(PluginUnknown);
    }
    if (!whole && late())
        tell(err, Program + QStringLiteral(": no whole answer within %1 s").arg(c.timeout));

    SortRows(rows, c.sort);
    // For a named month, a month already over shows no time, and one still in progress shows the
    // station time its span ends at.
    QString asOf = AsOf(rows);
    if (first.isValid()) {
        const report::Span span = report::MonthSpan(first, clock.stationNow, c.lastHours);
        asOf = span.inProgress ? record::StationTimeText(span.now) : QString();
    }
    if (monthly) {
        ReportHeading heading;
        // The month is set here, because only check gets past a name that is no month, and check
        // has already returned.
        const QDate shown = first.isValid() ? first : firstMonth(rows);
        heading.month = shown.isValid() ? report::ReportMonthName(shown.month()) + u' ' + QString::number(shown.year())
                                        : month->label;
        heading.fromServer = month->folder.isEmpty();
        heading.source = heading.fromServer ? server.url : QDir(month->folder).absolutePath();
        heading.limits = c.limits;
        heading.order = c.sort;
        heading.asOf = asOf;
        heading.unlisted = listed.unlisted;
        return writeMonthly(c, format, listed, rows, pages, pageLost ? pages.error() : std::optional<QString>(),
                            heading, err, whole);
    }
    // Reaching month->label is safe for the same reason: a single record only comes this far under
    // check.
    const QByteArray document = c.csv    ? SummaryCsv(rows)
                                : c.json ? SummaryJson(rows, month->label, asOf)
                                         : SummaryTable(rows, asOf).toUtf8();
    if (out.write(document) != document.size()) {
        tell(err, Program + QStringLiteral(": cannot write the output"));
        return Unreadable;
    }
    return whole ? Ok : Unreadable;
}

namespace {

// stats, csv and render: `command` run on the record, read whole.
int runRecord(int (Run::*command)(int) const, const Command &c, const QStringList &arguments,
              const QString &serverEnvironment, QIODevice &out, QIODevice &err)
{
    const RecordName name = NameRecord(c.record);
    const bool remote = name.path.isEmpty();
    const diruz::ServerChoice server = chooseServer(arguments, serverEnvironment, remote, err);
    if (!server.error.isEmpty()) {
        tell(err, server.error);
        return BadUsage;
    }
    const QString before = diruz::setBaseUrl(server.url);
    const auto restore = qScopeGuard([&] { diruz::setBaseUrl(before); });

    const auto usage = [&](const QString &reason) {
        tell(err, Program + QStringLiteral(": ") + reason);
        return BadUsage;
    };
    // A server record's month comes from its path; --month is accepted only when it says the same.
    if (remote && c.month && c.month != name.month)
        return usage(QStringLiteral("--month is for a local file; %1 is a record of month %2")
                         .arg(c.record)
                         .arg(name.month));
    // Canonical paths catch links and relative forms of the same file; the check runs only when
    // the output already exists.
    if (!remote && !c.out.isEmpty() && QFileInfo(c.out).exists()
        && QFileInfo(c.out).canonicalFilePath() == QFileInfo(name.path).canonicalFilePath())
        return usage(QStringLiteral("--out would write over the record it reads"));

    const LoadedRecord record = LoadRecord(name);
    const Run run{c, name, record, out, err};
    if (!record.error.isEmpty())
        return run.fail(Unreadable, record.error);
    // --month overrides the record's month; 0 reaches the command when neither is known.
    return (run.*command)(c.month ? c.month : record.month);
}

int runCommand(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err)
{
    const Parsed parsed = ParseArguments(arguments);
    if (!parsed.command) {
        tell(err, Program + QStringLiteral(": ") + parsed.error);
        tell(err, QStringLiteral("Try \"zok-report --help\"."));
        // A command in plugin form still gets an "unknown" status line when its arguments are
        // wrong.
        return parsed.plugin ? unknown(out, parsed.error) : int(BadUsage);
    }
    const Command &c = *parsed.command;
    if (c.kind == Command::Kind::Help) {
        // Remote is passed as true so that the help text names the server the environment and
        // settings would choose.
        const diruz::ServerChoice server = chooseServer(arguments, serverEnvironment, true, err);
        const QByteArray usage = Usage(diruz::ServerInUse(server), desktop::SettingsFilesInUse()).toUtf8();
        if (out.write(usage) == usage.size())
            return Ok;
        tell(err, Program + QStringLiteral(": cannot write the output"));
        return Unreadable;
    }
    if (c.kind == Command::Kind::Version) {
        // ZOK_VERSION is a string literal, and it is appended after the space.
        const QByteArray version = Program.toUtf8() + ' ' + ZOK_VERSION + '\n';
        return out.write(version) == version.size() ? int(Ok) : int(Unreadable);
    }
    // Each command's entry calls one of the Run functions below with the checked command.
    return CommandOf(c.kind).run(c, arguments, serverEnvironment, out, err);
}

} // namespace

int RunStats(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
             QIODevice &err)
{
    return runRecord(&Run::stats, c, arguments, serverEnvironment, out, err);
}

int RunCsv(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
           QIODevice &err)
{
    return runRecord(&Run::csv, c, arguments, serverEnvironment, out, err);
}

int RunRender(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
              QIODevice &err)
{
    return runRecord(&Run::render, c, arguments, serverEnvironment, out, err);
}

int RunReport(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err)
{
    // Any std::bad_alloc from parsing to writing ends up here.
    try {
        return runCommand(arguments, serverEnvironment, out, err);
    } catch (const std::bad_alloc &) {
        // An output file stays as it was, as on any failure; this line needs no memory.
        err.write("zok-report: not enough memory\n");
        // arguments.value(1) is the command word, or empty when there is none, so only a plugin
        // command returns PluginUnknown.
        const CommandEntry *command = CommandNamed(arguments.value(1));
        return command && command->plugin ? int(PluginUnknown) : int(Unreadable);
    }
}

} // namespace cli
