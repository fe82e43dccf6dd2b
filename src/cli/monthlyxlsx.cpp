/*
 * Builds the month's workbook with libxlsxwriter in a temporary file, then copies it whole to the
 * destination. XlsxRecordPage runs first, per record, and streams the record's day rows and a
 * closing month row as doubles. WriteXlsxReport later takes each page from the spool in row order
 * and writes it to that record's sheet. Sheet names are settled for all read rows before the
 * summary sheet, because the summary links to them. Library errors are gathered in one variable
 * and checked once before closing.
 */
#include "monthlyxlsx.h"

#include "basic/savefile.h"
#include "summarycolumns.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryFile>
#include <malloc.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace cli {

namespace {

// A spreadsheet cell holds at most this many characters.
constexpr qsizetype MaxCellText = 32767;
// Limit for a sheet name, in UTF-16 units, as xmlText cuts it.
constexpr qsizetype MaxSheetName = 31;

// Whether XML 1.0 takes the character: no control characters but tab and
// line ends, no lone surrogate, no U+FFFE or U+FFFF.
bool xmlCharacter(const QString &text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // A high surrogate passes only with a low one right after it, and a low one only with a high
    // one right before it.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && text[i - 1].isHighSurrogate();
    // Below 0x20, only tab, line feed and carriage return pass; from 0x20 up, everything under
    // U+FFFE passes, so U+FFFE and U+FFFF fail.
    return c >= 0x20 ? c < 0xfffe : c == u'\t' || c == u'\n' || c == u'\r';
}

// What a cell can hold: only what XML takes, cut to what a cell takes
// without splitting a character.
QString xmlText(const QString &text, qsizetype most)
{
    // left counts UTF-16 units. If the cut falls inside a pair, the dangling high surrogate is
    // chopped, so a cell never ends in half a character.
    QString clean = text.left(most);
    if (!clean.isEmpty() && clean.back().isHighSurrogate())
        clean.chop(1);
    // Refused characters are replaced one for one, so the length stays as cut.
    for (qsizetype i = 0; i < clean.size(); ++i)
        if (!xmlCharacter(clean, i))
            clean[i] = QChar(0xfffd);
    return clean;
}

QByteArray cellText(const QString &text)
{
    // Record-derived texts reach the library through here, as UTF-8 cut to 32767 units.
    return xmlText(text, MaxCellText).toUtf8();
}

// Past this many links a sheet takes no more; the rest name their sheet in plain text.
constexpr int MaxLinks = 65530;

// The day table's columns; those marked are shares, kept as fractions.
struct DayColumn {
    const char *head;
    // Shares are stored as fractions, so the sheet's percent format shows 0.125 as 12.50%.
    bool share;
};
// Order matches dayRow's values one for one; index 4, the mean dBm, gets the one-decimal format in
// the writer.
const DayColumn DayColumns[] = {
    {"giorno", false},          {"campioni", false},           {"attesi", false},
    {"min dBm", false},         {"media dBm", false},          {"max dBm", false},
    {"campo OK", false},        {"max kHz", false},            {">75 kHz", false},
    {">75 %", true},            {"sovramod. media %", true},   {"sovramod. max %", true},
    {"variazione media %", true}, {"variazione max %", true},  {"stereo %", true},
    {"RDS %", true}};
constexpr int DayColumnCount = int(std::size(DayColumns));

// A day's row: its figures after the day, NaN where there is none.
std::vector<double> dayRow(int day, const report::SampleStats &s)
{
    // The first three values are always real. A day with no sample gets NaN for the other
    // thirteen, and the writer leaves those cells blank.
    std::vector<double> row{double(day), double(s.present), double(s.expected)};
    if (!s.present) {
        row.resize(DayColumnCount, std::nan(""));
        return row;
    }
    // campoMax is negated into min dBm and campoMin into max dBm. Percents are divided by 100, so
    // 12.5 % is stored as 0.125.
    row.insert(row.end(), {double(-s.campoMax), s.fieldMeanDbm(), double(-s.campoMin), double(s.fieldOk),
                           double(s.deviationMax), double(s.overLimit), s.percent(s.overLimit) / 100,
                           s.overmodMean() / 100, s.overmodMax / 100.0, s.variationMean() / 100,
                           s.variationMax / 100.0, s.percent(s.stereo) / 100, s.percent(s.rds) / 100});
    return row;
}

// The summary sheet's columns: station and record, each figure (the
// expected samples apart), the record's sheet and the reason of a record
// that cannot be read.
struct SheetColumn {
    const char *head;
    double width;
};
std::vector<SheetColumn> summarySheetColumns()
{
    // A width of 0 means no width of its own; the writer then uses the head's length plus 2.
    std::vector<SheetColumn> sheet{{"stazione", 0}, {"record", 0}};
    for (const SummaryColumn &column : SummaryColumns())
        for (const SummaryFigure &figure : column.figures)
            sheet.push_back({figure.sheet ? figure.sheet : column.document, figure.sheetWidth});
    // The writer finds these two last columns as count − 2 and count − 1.
    sheet.insert(sheet.end(), {{"foglio", 0}, {"errore", 0}});
    return sheet;
}

// Unique sheet names a spreadsheet takes, from the record names.
class SheetNames {
public:
    // "History" is the name a spreadsheet keeps for itself.
    SheetNames() { m_taken = {QStringLiteral("riepilogo"), QStringLiteral("history")}; }

    // Gives a name no earlier call returned, compared without case, starting from the record name.
    QString take(const QString &record)
    {
        QString base = record;
        // Characters a sheet name refuses, and control characters, become underscores.
        for (QChar &c : base)
            if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
                c = u'_';
        // Leading quotes go before the cut and trailing ones after it, since the cut can leave a
        // quote at the end.
        while (base.startsWith(u'\''))
            base.remove(0, 1);
        base = xmlText(base, MaxSheetName);
        while (base.endsWith(u'\''))
            base.chop(1);
        // A name made only of quotes would otherwise be empty.
        if (base.isEmpty())
            base = QStringLiteral("record");
        QString name = base;
        // On a clash, the base is cut further to make room for the suffix: a second "Roma" becomes
        // "Roma (2)", and a 31-unit name keeps 27 units plus " (2)".
        for (int n = 2; m_taken.contains(name.toLower()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = xmlText(base, MaxSheetName - suffix.size()) + suffix;
        }
        m_taken.insert(name.toLower());
        return name;
    }

private:
    // Lowercased names handed out so far, seeded with the two reserved ones.
    QSet<QString> m_taken;
};

struct WorkbookClose {
    // Lets unique_ptr close the workbook on every early return; the normal path releases it and
    // closes it itself to check the result.
    void operator()(lxw_workbook *w) const { workbook_close(w); }
};

// Every record sheet keeps a temporary file open until the workbook is
// closed: as many files as the system allows this process.
qsizetype filesAllowed()
{
    // 0 when the limit cannot be read, which turns constant-memory mode off.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    // Raises the soft limit to the hard one, then reads back what was granted; a refused raise
    // leaves the old value.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // An unlimited limit counts as the largest size.
    return limit.rlim_cur == RLIM_INFINITY ? std::numeric_limits<qsizetype>::max() : qsizetype(limit.rlim_cur);
}

} // namespace

QByteArray XlsxRecordPage(const SummaryRow &row, const QString &text)
{
    const RecordDays days = ReadRecordDays(text, row);
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    // The count is the days plus one for the whole month: a 30-day month gives 31 rows.
    out << qint32(days.stats.days.size() + 1);
    // Days are numbered from 1. The month row gets number days + 1, which the writer replaces with
    // "mese".
    for (size_t d = 0; d <= days.stats.days.size(); ++d)
        for (double value : dayRow(int(d + 1), d < days.stats.days.size() ? days.stats.days[d] : days.stats.month))
            out << value;
    return page;
}

bool WriteXlsxReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                     const ReportHeading &heading, QString &error)
{
    // The workbook is made here first, so the destination only ever receives a finished file
    // through SaveWhole.
    QTemporaryFile made(QDir::tempPath() + QStringLiteral("/zok-report-XXXXXX.xlsx"));
    if (!made.open()) {
        error = QStringLiteral("no temporary file in %1 (%2)").arg(QDir::tempPath(), made.errorString());
        return false;
    }
    // Closed at once because only its name is needed and the library opens the file by that name;
    // QTemporaryFile still removes it when it goes out of scope.
    made.close();
    // Kept in a variable because options.tmpdir points into it; it is declared before the book, so
    // it outlives it.
    const QByteArray tempDir = QFile::encodeName(QDir::tempPath());
    // Each sheet's row buffer is a zeroed array of a pointer per column
    // (128 KiB) of which a record's sheet uses 16: taken straight from the
    // system, the part never written costs no memory, while out of the heap
    // that the records left behind it would be cleared whole.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    lxw_workbook_options options{};
    // Rows go to temporary files as they are written, so memory stays flat,
    // as long as a file can be kept open for every sheet.
    const qsizetype sheets = 1 + std::count_if(rows.begin(), rows.end(), [](const SummaryRow &r) { return r.figures; });
    // Rows are streamed only when every sheet's file fits, with 64 to spare: 500 record sheets
    // make 501 sheets and need more than 565 files allowed.
    options.constant_memory = sheets + 64 < filesAllowed() ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = const_cast<char *>(tempDir.constData());
    const QByteArray file = QFile::encodeName(made.fileName());
    // From here on, the workbook closes itself on any return.
    std::unique_ptr<lxw_workbook, WorkbookClose> book(workbook_new_opt(file.constData(), &options));
    if (!book) {
        error = QStringLiteral("the workbook cannot be started");
        return false;
    }
    lxw_workbook *w = book.get();
    lxw_doc_properties properties{};
    // The title goes through cellText, so odd characters in the month text still make valid XML.
    const QByteArray title = cellText(QStringLiteral("Rapporto mensile ZOK, ") + heading.month);
    properties.title = const_cast<char *>(title.constData());
    workbook_set_properties(w, &properties);

    lxw_format *bold = workbook_add_format(w);
    format_set_bold(bold);
    lxw_format *share = workbook_add_format(w);
    format_set_num_format(share, "0.00%");
    lxw_format *decimal = workbook_add_format(w);
    format_set_num_format(decimal, "0.0");
    // Warn and crit copy share's percent format and add a fill and bold, so a judged cell still
    // reads as a percentage.
    lxw_format *warn = workbook_add_format(w);
    format_set_num_format(warn, "0.00%");
    format_set_bg_color(warn, 0xFFD966);
    format_set_bold(warn);
    lxw_format *crit = workbook_add_format(w);
    format_set_num_format(crit, "0.00%");
    format_set_bg_color(crit, 0xF28B82);
    format_set_bold(crit);
    lxw_format *link = workbook_add_format(w);
    format_set_underline(link, LXW_UNDERLINE_SINGLE);
    format_set_font_color(link, LXW_COLOR_BLUE);

    // Names are taken in row order before any sheet exists, because the summary's links need them;
    // unread rows get none.
    SheetNames names;
    std::vector<QString> sheetOf(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].figures)
            sheetOf[r] = names.take(rows[r].record);

    // Only the first library error is kept. Writing the summary goes on regardless, and the record
    // loop stops once one is set.
    lxw_error failed = LXW_NO_ERROR;
    const auto keep = [&failed](lxw_error e) {
        if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
            failed = e;
    };
    lxw_worksheet *summary = workbook_add_worksheet(w, "Riepilogo");
    const std::vector<SheetColumn> columns = summarySheetColumns();
    const int columnCount = int(columns.size());
    // The link and error columns are the last two of summarySheetColumns.
    const int sheetColumn = columnCount - 2;
    const int errorColumn = columnCount - 1;
    std::vector<double> widths(columns.size());
    for (int c = 0; c < columnCount; ++c) {
        keep(worksheet_write_string(summary, 0, lxw_col_t(c), columns[size_t(c)].head, bold));
        // Each width starts at the column's own width or the head length plus 2, whichever is
        // larger.
        widths[size_t(c)] = std::max(columns[size_t(c)].width, double(std::strlen(columns[size_t(c)].head)) + 2);
    }
    const auto grow = [&](int c, const QString &text) {
        // Widens to the longest text plus 2, capped at 60, so a 100-character error keeps its
        // column at 60; only text cells widen a column.
        widths[size_t(c)] = std::min(60.0, std::max(widths[size_t(c)], double(text.size()) + 2));
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const SummaryRow &row = rows[r];
        const lxw_row_t at = lxw_row_t(r + 1);
        const auto text = [&](int c, const QString &value) {
            keep(worksheet_write_string(summary, at, lxw_col_t(c), cellText(value).constData(), nullptr));
            grow(c, value);
        };
        const auto number = [&](int c, double value, lxw_format *format = nullptr) {
            keep(worksheet_write_number(summary, at, lxw_col_t(c), value, format));
        };
        text(0, row.station);
        text(1, row.record);
        // An unread row gets station, record and its reason; its figure and link cells stay empty.
        if (!row.figures) {
            text(errorColumn, row.error);
            continue;
        }
        const Alarm alarm = RowAlarm(row, heading.limits);
        lxw_format *const judged = alarm == Alarm::Critical ? crit : alarm == Alarm::Warning ? warn : share;
        int c = 2;
        for (const SummaryColumn &column : SummaryColumns()) {
            for (const SummaryFigure &figure : column.figures) {
                // Shares as fractions, so that the sheet shows them as percentages.
                if (const std::optional<double> value = figure.value(*row.figures)) {
                    // Percent figures are written as fractions (3.5 % becomes 0.035). Only the
                    // thresholds' column takes the alarm colour.
                    if (figure.kind == FigureKind::Percent)
                        number(c, *value / 100, ThresholdsJudge(column) ? judged : share);
                    else
                        number(c, *value, figure.kind == FigureKind::Dbm ? decimal : nullptr);
                }
                // c advances for an absent value too, leaving that cell blank while later figures
                // stay under their heads.
                ++c;
            }
        }
        const QString sheet = sheetOf[r];
        // A quote inside a quoted sheet name is written twice.
        const QByteArray target =
            ("internal:'" + QString(sheet).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'!A1")).toUtf8();
        // r counts from 0, so rows from index 65530 on get their sheet name as plain text instead
        // of a link.
        if (r < MaxLinks)
            keep(worksheet_write_url_opt(summary, at, lxw_col_t(sheetColumn), target.constData(), link,
                                         cellText(sheet).constData(), nullptr));
        else
            keep(worksheet_write_string(summary, at, lxw_col_t(sheetColumn), cellText(sheet).constData(), nullptr));
        grow(sheetColumn, sheet);
    }
    // Widths are set after all rows, once the longest texts are known.
    for (int c = 0; c < columnCount; ++c)
        keep(worksheet_set_column(summary, lxw_col_t(c), lxw_col_t(c), widths[size_t(c)], nullptr));
    // The head row stays in view while scrolling.
    worksheet_freeze_panes(summary, 1, 0);
    // The filter spans the head and every row, from column 0 to the error column.
    keep(worksheet_autofilter(summary, 0, 0, lxw_row_t(rows.size()), lxw_col_t(columnCount - 1)));

    // Record sheets follow the summary in row order, under the names the summary links to.
    for (size_t r = 0; r < rows.size() && failed == LXW_NO_ERROR; ++r) {
        if (!rows[r].figures)
            continue;
        const QByteArray name = sheetOf[r].toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(w, name.constData());
        // The early return closes the workbook through its deleter, and the temporary file is
        // removed.
        if (!sheet) {
            error = QStringLiteral("the sheet of %1 cannot be added").arg(rows[r].record);
            return false;
        }
        for (int c = 0; c < DayColumnCount; ++c) {
            keep(worksheet_write_string(sheet, 0, lxw_col_t(c), DayColumns[c].head, bold));
            keep(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                      std::max(8.0, double(std::strlen(DayColumns[c].head)) + 2), nullptr));
        }
        worksheet_freeze_panes(sheet, 1, 0);
        // The page the reading thread made for this row, taken by the row's listed.
        QDataStream in(pages.take(rows[r].listed));
        // An empty page makes the read fail, leaving count at 0; the status check below reports
        // it.
        qint32 count = 0;
        in >> count;
        // Reads sixteen doubles per row in DayColumns order, as XlsxRecordPage wrote them.
        for (qint32 d = 0; d < count && in.status() == QDataStream::Ok; ++d) {
            const lxw_row_t at = lxw_row_t(d + 1);
            for (int c = 0; c < DayColumnCount; ++c) {
                double value = 0;
                in >> value;
                // The last row is the month row: its day number is replaced by a bold "mese".
                if (c == 0 && d == count - 1)
                    keep(worksheet_write_string(sheet, at, 0, "mese", bold));
                else if (!std::isnan(value))
                    keep(worksheet_write_number(sheet, at, lxw_col_t(c), value,
                                                DayColumns[c].share ? share : c == 4 ? decimal : nullptr));
            }
        }
        // A short or missing page sets the stream's status, so a day table that was not kept whole
        // is caught here.
        if (in.status() != QDataStream::Ok) {
            error = QStringLiteral("the day table of %1 was not kept whole").arg(rows[r].record);
            return false;
        }
    }
    // The first kept library error is reported; the deleter still closes the book.
    if (failed != LXW_NO_ERROR) {
        error = QStringLiteral("the workbook cannot be made (%1)").arg(QString::fromUtf8(lxw_strerror(failed)));
        return false;
    }
    // Released first so the deleter does not close it a second time; workbook_close is what writes
    // the file.
    const lxw_error closed = workbook_close(book.release());
    if (closed != LXW_NO_ERROR) {
        error = QStringLiteral("the workbook cannot be written (%1)").arg(QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    // Read back by name from the temporary file the library wrote.
    QFile written(made.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the workbook cannot be read back (%1)").arg(written.errorString());
        return false;
    }
    // The copy succeeds only when the bytes written equal the file's size.
    return basic::SaveWhole(
        path, [&](QIODevice &out) { return out.write(written.readAll()) == written.size(); }, &error);
}

} // namespace cli
