// zok-report monthly: a hand-made month (one record over the critical
// threshold, one clean with accented names, one with a missing day over the
// warning threshold, one with too few samples to judge, one that is no
// record) made into each document and read back by the programs that read
// them: poppler and qpdf for the PDF, Chromium for the web page, openpyxl for
// the workbook.

#include "support/recordlines.h"
#include "support/reportrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Interpreter that runs the two helper scripts reading the web page and the workbook; if it cannot
// be started, program returns status -1 and the check on status 0 fails.
const QString Python = QStringLiteral("/usr/bin/python3");

// 300 samples at 80 kHz from the first of day 3: 6.72 % of the month, critical.
QByteArray criticalRecord()
{
    // The expected 4464 samples for the 31 days of March make 144 a day. So 300 samples from the
    // first of day 3 fill day 3 (144), day 4 (144) and 12 of day 5: hence "in 3 giorni", 144 on
    // day 3, and 300 / 4464 = 6.72 %.
    return MarchRecord(QStringLiteral("Alto"), [](int n) -> std::optional<Fields> {
        Fields f;
        if (n >= firstOfDay(3) && n < firstOfDay(3) + 300)
            f.deviazione = 80;
        return f;
    });
}

QByteArray cleanRecord()
{
    // Every sample is present with default fields, so nothing passes any threshold. The accents of
    // FORLÌ and Città come from the path given in initTestCase.
    return MarchRecord(QStringLiteral("Citta"), [](int) { return std::optional<Fields>(Fields{}); });
}

// Day 5 missing; 60 samples at 80 kHz on day 7: 1.39 % of the 4320 present, a warning.
QByteArray missingDayRecord()
{
    // A nullopt leaves a sample out. Dropping the 144 of day 5 leaves 4464 − 144 = 4320, missing
    // 144 / 4464 = 3.23 %. The 60 over give 60 / 4320 = 1.39 %, between the warning 1 and the
    // critical 5 named on the first page.
    return MarchRecord(QStringLiteral("Vesuvio"), [](int n) -> std::optional<Fields> {
        if (n >= firstOfDay(5) && n < firstOfDay(6))
            return std::nullopt;
        Fields f;
        if (n >= firstOfDay(7) && n < firstOfDay(7) + 60)
            f.deviazione = 80;
        return f;
    });
}

// Ten samples, all at 90 kHz: fewer than a day, judged by no threshold.
QByteArray fewSamplesRecord()
{
    return MarchRecord(QStringLiteral("Poco"), [](int n) -> std::optional<Fields> {
        // Only sample numbers up to 10 are kept and the rest of the month is absent. Every report
        // expects this record unmarked, although all its samples are over.
        if (n > 10)
            return std::nullopt;
        Fields f;
        f.deviazione = 90;
        return f;
    });
}

// Relative to the month folder as station/year/month/file. Reports show station and file name
// joined, as in "ROMA RM01-Alto".
const QString Critical = QStringLiteral("ROMA/2025/03M/RM01-Alto.GRF");
const QString FewSamples = QStringLiteral("BARI/2025/03M/BA01-Poco.GRF");
const QString Clean = QStringLiteral("FORLÌ/2025/03M/FO01-Città.GRF");
const QString MissingDay = QStringLiteral("NAPOLI/2025/03M/NA01-Vesuvio.GRF");
// Gets a single line that is not a record, so every monthly run over m_month ends with status 1.
const QString Unreadable = QStringLiteral("TORINO/2025/03M/TO01-Superga.GRF");

struct Output {
    // Stays -1 when the program times out or does not exit normally, so that case can never pass
    // as a success.
    int status = -1;
    QByteArray out;
    QString err;
};

Output program(const QString &name, const QStringList &arguments)
{
    QProcess p;
    p.start(name, arguments);
    // Waits two minutes at most. A timeout or a crash yields the default Output with empty output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// Files whose name holds "zok-report" in a folder: what a write left behind.
QStringList leftBehind(const QString &folder)
{
    // Hidden files are listed too, so a dot-named temporary file next to the report is also
    // caught.
    return QDir(folder).entryList({QStringLiteral("*zok-report*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Every test writes into the one temporary folder m_dir. Each document test makes its own report
// again rather than relying on another test having run first.
class TestMonthly : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by initTestCase to the folder holding the five records; the monthly runs read it as a
    // local folder.
    QString m_month;

    QString out(const QString &name) const { return m_dir.filePath(name); }

    // The report of the hand-made month: one record cannot be read, so 1.
    void make(const QString &file)
    {
        const Result r = run({QStringLiteral("monthly"), m_month, QStringLiteral("--out"), file});
        QCOMPARE(r.status, 1);
        // Status 1 must still leave a complete document; if the file is missing, the tool's error
        // output is printed.
        QVERIFY2(QFile::exists(file), qPrintable(r.err));
    }

private slots:
    void initTestCase()
    {
        m_month = m_dir.filePath(QStringLiteral("month"));
        // Contents in the order of the PDF's page numbering does not matter: the reports sort the
        // records themselves.
        const std::pair<QString, QByteArray> files[] = {{Critical, criticalRecord()},
                                                        {Clean, cleanRecord()},
                                                        {MissingDay, missingDayRecord()},
                                                        {FewSamples, fewSamplesRecord()},
                                                        {Unreadable, QByteArray("no record at all\r\n")}};
        for (const auto &[path, content] : files) {
            // Paths carry non-ASCII folder and file names, which the reports must keep intact.
            QFile file(m_month + u'/' + path);
            // mkpath creates the station, year and month folders in one call.
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Compares the byte count so a short write fails here rather than as an odd report
            // later.
            QCOMPARE(file.write(content), content.size());
        }
    }

    void pdf();
    void pdfPageAsRenderDrawsIt();
    void html();
    void xlsx();
    void oddNames();
    void longListsRunOverPages();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void usage_data();
    void usage();
};

void TestMonthly::pdf()
{
    const QString file = out(QStringLiteral("month.pdf"));
    make(file);
    // qpdf --check exiting 0 means the file's structure and cross-reference table can be read.
    QCOMPARE(program(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).status, 0);
    // pdfinfo's text is matched byte for byte, the padding spaces included.
    const Output info = program(QStringLiteral("pdfinfo"), {file});
    // A first page, the table, four records, the one that cannot be read.
    QVERIFY2(info.out.contains("Pages:           7\n"), info.out.constData());
    QVERIFY(info.out.contains("Page size:       595 x 842 pts (A4)"));

    const QString text = QString::fromUtf8(program(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).out);
    // pdftotext ends every page with a form feed, so splitting on it gives one piece per page plus
    // an empty last one.
    const QStringList pages = text.split(u'\f');
    QCOMPARE(pages.size(), 8); // a form feed after each page
    for (int p = 0; p < 7; ++p)
        QVERIFY2(pages[p].contains(QStringLiteral("pagina %1 di 7").arg(p + 1)), qPrintable(pages[p]));
    QVERIFY(pages[0].contains(QStringLiteral("MARZO 2025")));
    QVERIFY(pages[0].contains(QStringLiteral("avviso 1, critico 5")));
    // The count includes the unreadable record: five files, one of them not a record.
    QVERIFY(pages[0].contains(QStringLiteral("Record: 5, di cui 1 non leggibile\n")));
    QVERIFY(pages[0].contains(QStringLiteral("critica: 1 record; per la soglia di avviso: 1 record")));
    // Figures use a decimal comma, so 6.72 % appears as "6,72 %".
    QVERIFY(pages[0].contains(QStringLiteral("più lungo: ROMA RM01-Alto, 6,72 %")));
    // The worst first, the one that cannot be read last.
    const qsizetype bari = pages[1].indexOf(QStringLiteral("BA01-Poco"));
    // indexOf gives -1 when a name is absent; the chained test then fails on bari >= 0 or on the
    // order.
    const qsizetype roma = pages[1].indexOf(QStringLiteral("RM01-Alto"));
    const qsizetype napoli = pages[1].indexOf(QStringLiteral("NA01-Vesuvio"));
    const qsizetype forli = pages[1].indexOf(QStringLiteral("FO01-Città"));
    const qsizetype torino = pages[1].indexOf(QStringLiteral("TO01-Superga"));
    QVERIFY2(bari >= 0 && bari < roma && roma < napoli && napoli < forli && forli < torino, qPrintable(pages[1]));
    QVERIFY(pages[2].contains(QStringLiteral("BARI BA01-Poco")));
    QVERIFY(pages[3].contains(QStringLiteral("ROMA RM01-Alto")));
    // The 300 samples over 75 kHz spread over days 3, 4 and 5, as traced at criticalRecord.
    QVERIFY(pages[3].contains(QStringLiteral("Oltre 75 kHz: 300 campioni (6,72 %) in 3 giorni")));
    QVERIFY(pages[3].contains(QStringLiteral("giorno 3: 144 campioni oltre 75 kHz (100,00 %)")));
    // Page 5 is NAPOLI's record page, showing the 4320 present of 4464 with day 5 absent.
    QVERIFY(pages[4].contains(QStringLiteral("Campioni: 4320 di 4464 (mancanti 3,23 %)")));
    QVERIFY(pages[5].contains(QStringLiteral("FORLÌ FO01-Città")));
    QVERIFY(pages[5].contains(QStringLiteral("nessun campione oltre 75 kHz")));
    QVERIFY(pages[6].contains(QStringLiteral("Record non leggibili")));
    QVERIFY(pages[6].contains(QStringLiteral("TORINO TO01-Superga")));
    // The reason an unreadable file was refused is printed in English beside its name.
    QVERIFY2(pages[6].contains(QStringLiteral("not a record")), qPrintable(pages[6]));

    // An outline entry per record, on its page.
    const QJsonArray outline = QJsonDocument::fromJson(program(QStringLiteral("qpdf"), {QStringLiteral("--json"),
                                                               QStringLiteral("--json-key=outlines"), file})
                                                           .out)
                                   .object()
                                   .value(QStringLiteral("outlines"))
                                   .toArray();
    // Titles and 1-based target pages are collected in outline order, so the order is checked as
    // well.
    QStringList titles;
    QList<int> targets;
    for (const QJsonValue &item : outline) {
        titles << item[QStringLiteral("title")].toString();
        targets << item[QStringLiteral("destpageposfrom1")].toInt();
    }
    QCOMPARE(titles, QStringList({"BARI BA01-Poco", "ROMA RM01-Alto", "NAPOLI NA01-Vesuvio",
                                  QStringLiteral("FORLÌ FO01-Città")}));
    // Record pages are 3 to 6. The unreadable record has no outline entry, though it is listed on
    // page 7.
    QCOMPARE(targets, QList<int>({3, 4, 5, 6}));

    // The overshooting times in alert are marked in their colours: one each.
    const QString table = out(QStringLiteral("table"));
    // Renders only page 2, the table, at 50 dpi into one PNG named table.png; pdftotext -bbox
    // below reads word boxes of the same page.
    QCOMPARE(program(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                                                  QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"), file, table})
                 .status,
             0);
    const QImage page(table + QStringLiteral(".png"));
    // Just left of a figure, in its cell: ROMA's 6,72 % critical, NAPOLI's 1,39 % a warning.
    const QString words = QString::fromUtf8(program(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"),
                                                    QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                    QStringLiteral("2"), file, QStringLiteral("-")})
                                                .out);
    // Looks up a word's box in points and samples the pixel 2 points left of its left edge,
    // halfway down, which lies inside the word's cell.
    const auto besideWord = [&](const QString &word) {
        const QRegularExpression box(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                    "xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">")
                                     + QRegularExpression::escape(word) + QStringLiteral("</word>"));
        const QRegularExpressionMatch m = box.match(words);
        if (!m.hasMatch())
            return QRgb(0);
        // Points to pixels at 50 dpi: an xMin of 300 becomes (300 − 2) × 50 / 72 = 206.9,
        // truncated to 206.
        const double dots = 50 / 72.0;
        return page.pixel(int((m.captured(1).toDouble() - 2) * dots),
                          int((m.captured(2).toDouble() + m.captured(3).toDouble()) / 2 * dots));
    };
    // These are the same colours the workbook fills with, there with an FF alpha prefix.
    QCOMPARE(besideWord(QStringLiteral("6,72")), qRgb(0xf2, 0x8b, 0x82));
    QCOMPARE(besideWord(QStringLiteral("1,39")), qRgb(0xff, 0xd9, 0x66));
    // The samples cell next to the figures is left white: only the share over 75 kHz is coloured.
    QCOMPARE(besideWord(QStringLiteral("4320/4464")), qRgb(0xff, 0xff, 0xff));
}

void TestMonthly::pdfPageAsRenderDrawsIt()
{
    const QString file = out(QStringLiteral("month.pdf"));
    // Writes month.pdf again so this test does not depend on pdf() having run.
    make(file);
    const QString rendered = out(QStringLiteral("alto.pdf"));
    // Renders ROMA's record alone with the overview chart, the same record that fills page 4 of
    // the report.
    const Result r = run({QStringLiteral("render"), m_month + u'/' + Critical, QStringLiteral("--chart"),
                          QStringLiteral("overview"), QStringLiteral("--out"), rendered});
    QCOMPARE(r.status, 0);
    // The helper ignores pdftoppm's status; a failed rasterisation shows up as a null image or a
    // size mismatch.
    const auto raster = [&](const QString &pdf, int page, const QString &name) {
        const QString png = out(name);
        program(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"), QString::number(page),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        return QImage(png + QStringLiteral(".png"));
    };
    const QImage report = raster(file, 4, QStringLiteral("report-page"));
    const QImage alone = raster(rendered, 1, QStringLiteral("render-page"));
    QVERIFY(!report.isNull());
    // Both pages are A4 at 100 dpi, so equal sizes are needed before the pixel comparison means
    // anything.
    QCOMPARE(report.size(), alone.size());
    // The chart's frame ends 14,820 twips down the page (the PDF's margin of
    // 200, then 100, then the page of 14,520); under it the report has its
    // figures, and nothing of them reaches into the chart.
    const QRect chart(0, 0, report.width(), report.height() * 14840 / 16838);
    QVERIFY(report.copy(chart) == alone.copy(chart));
    QImage blank(chart.size(), report.format());
    blank.fill(Qt::white);
    // Without this, two equally blank regions would also pass the comparison above.
    QVERIFY(report.copy(chart) != blank);
}

void TestMonthly::html()
{
    const QString file = out(QStringLiteral("month.html"));
    make(file);
    QFile page(file);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // Marked as the thresholds say, and readable without the script.
    const QRegularExpression marked(
        QStringLiteral("<tr data-target=\"(r\\d+)\"><td><a href=\"#\\1\">([^<]*)</a></td><td>.*?</td>"
                       "(?:<td data-v=\"[^\"]*\">[^<]*</td>){3}<td data-v=\"([^\"]*)\"( class=\"(warn|crit)\")?>"
                       "([^<]*)</td>"));
    // The pattern needs the row's data-target to equal its link's anchor. It captures the station,
    // skips one cell and three valued cells, then reads the seventh cell's data-v, its optional
    // warn/crit class and its shown text.
    QStringList marks;
    for (auto m = marked.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch row = m.next();
        // A row without a class yields an empty fifth capture, giving "BARI:" and "FORLÌ:".
        marks << row.captured(2) + u':' + row.captured(5);
        // Sorted by the figure the cell shows.
        QCOMPARE(QString::number(row.captured(3).toDouble(), 'f', 2).replace(u'.', u','), row.captured(6));
    }
    // The regex requires a link cell, so only the four read records are matched; TORINO is checked
    // separately as "non leggibile".
    QCOMPARE(marks, QStringList({"BARI:", "ROMA:crit", "NAPOLI:warn", QStringLiteral("FORLÌ:")}));
    QVERIFY(text.contains(QStringLiteral("non leggibile: ")));
    // The records' sections in the table's order.
    QStringList sections;
    // Section ids follow the same r-number pattern the table rows link to.
    const QRegularExpression section(QStringLiteral("<section class=\"record\" id=\"r\\d+\"><h2>([^<]*)</h2>"));
    for (auto m = section.globalMatch(text); m.hasNext();)
        sections << m.next().captured(1);
    QCOMPARE(sections, QStringList({"BARI BA01-Poco", "ROMA RM01-Alto", "NAPOLI NA01-Vesuvio",
                                    QStringLiteral("FORLÌ FO01-Città")}));

    const QString shot = out(QStringLiteral("page.png"));
    // The script opens the page in Chromium and saves a screenshot; its stdout and stderr are
    // shown if it exits non-zero.
    const Output browser = program(Python, {QStringLiteral(ZOK_TESTS_DIR "/cli/browser_check.py"), file, shot});
    QVERIFY2(browser.status == 0, qPrintable(QString::fromUtf8(browser.out) + browser.err));
    QVERIFY(!QImage(shot).isNull());
}

void TestMonthly::xlsx()
{
    const QString file = out(QStringLiteral("month.xlsx"));
    make(file);
    const Output read = program(Python, {QStringLiteral(ZOK_TESTS_DIR "/cli/xlsx_check.py"), file});
    QVERIFY2(read.status == 0, qPrintable(read.err));
    // xlsx_check.py prints the workbook's facts as one JSON object on stdout.
    const QJsonObject book = QJsonDocument::fromJson(read.out).object();
    // Sheets are the summary first, then one per read record in table order; the unreadable record
    // gets none.
    QCOMPARE(book[QStringLiteral("sheets")].toVariant().toStringList(),
             QStringList({"Riepilogo", "BA01-Poco", "RM01-Alto", "NA01-Vesuvio", QStringLiteral("FO01-Città")}));
    // A2 freezes the head row.
    QCOMPARE(book[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
    // The autofilter spans 18 columns, A to R, and 6 rows: the head plus five records, the
    // unreadable one included.
    QCOMPARE(book[QStringLiteral("filter")].toString(), QStringLiteral("A1:R6"));
    // Wide enough for the head, and for the longest name in the columns of names.
    const QJsonObject widths = book[QStringLiteral("widths")].toObject();
    // Column widths are in characters, so each is compared with a string length.
    QVERIFY(widths[QStringLiteral("A")].toDouble() >= QStringLiteral("stazione").size());
    QVERIFY(widths[QStringLiteral("B")].toDouble() >= QStringLiteral("NA01-Vesuvio").size());
    QVERIFY(widths[QStringLiteral("H")].toDouble() >= QStringLiteral("giorno peggiore").size());

    const QJsonArray rows = book[QStringLiteral("summary")].toArray();
    // Row 0 is the head, rows 1 to 4 are the read records in table order, and row 5 is TORINO.
    QCOMPARE(rows.size(), 6);
    // Zero-based row and column into the summary; column 6 is the share over 75 kHz, as its head
    // shows.
    const auto cell = [&](int row, int column) { return rows.at(row).toArray().at(column).toObject(); };
    QCOMPARE(cell(0, 6)[QStringLiteral("v")].toString(), QStringLiteral(">75 %"));
    QCOMPARE(cell(4, 0)[QStringLiteral("v")].toString(), QStringLiteral("FORLÌ"));
    QCOMPARE(cell(4, 1)[QStringLiteral("v")].toString(), QStringLiteral("FO01-Città"));
    // Numbers as numbers, shares in a percent format, for every record read.
    for (int row = 1; row <= 4; ++row) {
        // Columns 0, 1 and 7 hold names, and the others are not checked here.
        for (int column : {2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 15})
            QVERIFY2(cell(row, column)[QStringLiteral("number")].toBool(), qPrintable(QString::number(column)));
        // Shares are stored as fractions and shown as percents: 300 / 4464 = 0.0672 displays as
        // 6.72 %.
        for (int column : {4, 6, 14, 15})
            QCOMPARE(cell(row, column)[QStringLiteral("format")].toString(), QStringLiteral("0.00%"));
    }
    // Coloured as the thresholds judge: none for too few samples, critical, warning, none.
    QStringList fills;
    for (int row = 1; row <= 4; ++row)
        fills << cell(row, 6)[QStringLiteral("fill")].toString();
    // In table order: BARI, ROMA, NAPOLI, FORLÌ.
    QCOMPARE(fills, QStringList({"", "FFF28B82", "FFFFD966", ""}));
    QCOMPARE(cell(2, 5)[QStringLiteral("v")].toInt(), 300);
    // Stored at full precision, not rounded to the two places shown.
    QCOMPARE(cell(2, 6)[QStringLiteral("v")].toDouble(), 300.0 / 4464);
    QCOMPARE(cell(3, 2)[QStringLiteral("v")].toInt(), 4320);
    QCOMPARE(cell(5, 0)[QStringLiteral("v")].toString(), QStringLiteral("TORINO"));
    QVERIFY(cell(5, 17)[QStringLiteral("v")].toString().contains(QStringLiteral("not a record")));
    // Index 2 is also ROMA's row in summary; the link jumps to cell A1 of its sheet.
    QCOMPARE(book[QStringLiteral("links")].toArray()[2].toString(), QStringLiteral("'RM01-Alto'!A1"));

    // The day table: its head, 31 days and the month.
    const QJsonObject records = book[QStringLiteral("records")].toObject();
    const QJsonArray days = records[QStringLiteral("NA01-Vesuvio")].toArray();
    // Rows are the head, 31 days and the month total.
    QCOMPARE(days.size(), 33);
    const auto day = [&](int row, int column) {
        return days.at(row).toArray().at(column).toObject().value(QStringLiteral("v"));
    };
    // Row n is day n, so a missing day keeps its row.
    QCOMPARE(day(5, 0).toInt(), 5);
    QCOMPARE(day(5, 1).toInt(), 0);
    // Day 5 had no samples, so its figure column holds no value rather than 0.
    QVERIFY(day(5, 3).isNull());
    // The 60 samples over 75 kHz of missingDayRecord, all on day 7.
    QCOMPARE(day(7, 8).toInt(), 60);
    QCOMPARE(day(32, 0).toString(), QStringLiteral("mese"));
    // The month row totals the present samples: 4464 − 144.
    QCOMPARE(day(32, 1).toInt(), 4320);
    // Each sheet holds its own record's days: all of day 3 over 75 kHz.
    const QJsonArray alto = records[QStringLiteral("RM01-Alto")].toArray();
    // Row 3 is day 3, wholly over 75 kHz: 144 samples.
    QCOMPARE(alto.at(3).toArray().at(8).toObject().value(QStringLiteral("v")).toInt(), 144);
}

// Names as a server or a copied folder may give them: markup, a quote, the
// same record under two cases, a character no XML takes.
void TestMonthly::oddNames()
{
    // A month of its own, so the shared one keeps its five known records.
    QTemporaryDir month;
    const QString good = m_month + u'/' + Clean;
    // Copies of the clean record, all readable, so each run below should end with 0.
    for (const QString &path : {QStringLiteral("A<b>&\"x/2025/03M/R1.GRF"), QStringLiteral("S1/2025/03M/ab01-x.GRF"),
                                QStringLiteral("S2/2025/03M/AB01-X.GRF"), QStringLiteral("ST\uffff/2025/03M/it's.GRF")}) {
        QVERIFY(QDir().mkpath(QFileInfo(month.filePath(path)).path()));
        QVERIFY(QFile::copy(good, month.filePath(path)));
    }
    const QString page = out(QStringLiteral("odd.html"));
    QCOMPARE(run({QStringLiteral("monthly"), month.path(), QStringLiteral("--out"), page}).status, 0);
    QFile html(page);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    // Each of the four characters is escaped to its entity, and the raw markup never appears.
    QVERIFY(text.contains("A&lt;b&gt;&amp;&quot;x"));
    QVERIFY(!text.contains("A<b>"));

    const QString book = out(QStringLiteral("odd.xlsx"));
    QCOMPARE(run({QStringLiteral("monthly"), month.path(), QStringLiteral("--out"), book}).status, 0);
    const Output read = program(Python, {QStringLiteral(ZOK_TESTS_DIR "/cli/xlsx_check.py"), book});
    QVERIFY2(read.status == 0, qPrintable(read.err));
    const QJsonObject sheets = QJsonDocument::fromJson(read.out).object();
    QStringList names = sheets[QStringLiteral("sheets")].toVariant().toStringList();
    // Sorting makes the check independent of sheet order. The case-sensitive order puts upper case
    // first, hence "AB01-X (2)", "R1" and "Riepilogo" before "ab01-x" and "it's".
    names.sort();
    // Two names differing only in case cannot both be sheet names in Excel, so the second is given
    // " (2)".
    QCOMPARE(names, QStringList({"AB01-X (2)", "R1", "Riepilogo", "ab01-x", "it's"}));
    QStringList stations;
    for (const QJsonValue &row : sheets[QStringLiteral("summary")].toArray())
        stations << row.toArray().at(0).toObject().value(QStringLiteral("v")).toString();
    // U+FFFF is not allowed in XML and comes back as the replacement character U+FFFD.
    QVERIFY2(stations.contains(QStringLiteral("ST\ufffd")), qPrintable(stations.join(u',')));
    QVERIFY(stations.contains(QStringLiteral("A<b>&\"x")));
    // In a quoted sheet reference a quote is doubled, so it's becomes 'it''s'.
    QVERIFY(sheets[QStringLiteral("links")].toArray().contains(QStringLiteral("'it''s'!A1")));
}

// More rows than a page holds: the table's head on each of its pages, every
// record once, and the records that cannot be read over pages of their own.
void TestMonthly::longListsRunOverPages()
{
    QTemporaryDir month;
    QStringList read, unread;
    // Three-digit padding keeps each name from being a substring of another, as ST1 would be of
    // ST10, so the count checks below mean exactly once.
    for (int i = 1; i <= 75; ++i)
        read << QStringLiteral("ST%1").arg(i, 3, 10, QChar(u'0'));
    for (int i = 1; i <= 40; ++i)
        unread << QStringLiteral("UN%1").arg(i, 3, 10, QChar(u'0'));
    // Only sample 1 is present: enough to be read, so each of these records gets a page.
    const QByteArray tiny = MarchRecord(QStringLiteral("Poco"), [](int n) {
        return n == 1 ? std::optional<Fields>(Fields{}) : std::nullopt;
    });
    for (const QString &station : read + unread) {
        QFile file(month.filePath(station + QStringLiteral("/2025/03M/R-") + station + QStringLiteral(".GRF")));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(read.contains(station) ? tiny : QByteArray("no record\r\n"));
    }
    const QString file = out(QStringLiteral("long.pdf"));
    // Forty unreadable records give status 1, though the document is still written.
    QCOMPARE(run({QStringLiteral("monthly"), month.path(), QStringLiteral("--out"), file}).status, 1);
    const QStringList pages =
        QString::fromUtf8(program(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).out).split(u'\f');
    // One less than the pieces, for the empty piece after the last form feed.
    const qsizetype count = pages.size() - 1;
    // At least a first page, two table pages, the 75 record pages and two pages for the 40
    // unreadable records.
    QVERIFY2(count >= 1 + 2 + 75 + 2, qPrintable(QString::number(count)));
    const QByteArray info = program(QStringLiteral("pdfinfo"), {file}).out;
    // pdfinfo must agree with the form feed count, so no page came out without text.
    QVERIFY(info.contains("Pages:           " + QByteArray::number(count) + '\n'));
    // The table is taken to fill exactly pages 2 and 3, so a third table page would fail the check
    // on page 79's head.
    const QString table = pages[1] + pages[2];
    for (const QString &page : {pages[1], pages[2]})
        QVERIFY(page.startsWith(QStringLiteral("Riepilogo del mese")) && page.contains(QStringLiteral("stazione")));
    QString reasons;
    // From the 79th page (index 78 = 3 + 75) to the end, every page lists unreadable records.
    for (qsizetype p = 3 + 75; p < count; ++p) {
        QVERIFY(pages[p].startsWith(QStringLiteral("Record non leggibili")));
        reasons += pages[p];
    }
    for (const QString &station : read + unread)
        QVERIFY2(table.count(QStringLiteral("R-") + station) == 1, qPrintable(station));
    for (const QString &station : unread)
        QVERIFY2(reasons.count(station + QStringLiteral(" R-") + station) == 1, qPrintable(station));
    // The footer's total equals the page count on the last page.
    QVERIFY(pages[count - 1].contains(QStringLiteral("pagina %1 di %1").arg(count)));
}

void TestMonthly::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf") << QStringLiteral("pdf");
    QTest::newRow("html") << QStringLiteral("html");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
}

void TestMonthly::failedWriteLeavesNothing()
{
    QFETCH(QString, suffix);
    // Into a folder that is not there: nothing at all.
    const QString nowhere = out(QStringLiteral("missing/month.") + suffix);
    // The folder missing/ does not exist under m_dir.
    Result r = run({QStringLiteral("monthly"), m_month, QStringLiteral("--out"), nowhere});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("cannot be written")), qPrintable(r.err));
    // The missing folder must not have been created by the attempt.
    QVERIFY(!QFileInfo::exists(QFileInfo(nowhere).path()));

    // With no place for the pages (the temporary folder is a file): an
    // earlier report stays as it was, and no temporary file is left beside it.
    const QString earlier = out(QStringLiteral("earlier.") + suffix);
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the report of last time");
    file.close();
    // Setting TMPDIR to an existing file makes any temporary file under it impossible to create.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", earlier.toLocal8Bit());
    r = run({QStringLiteral("monthly"), m_month, QStringLiteral("--out"), earlier});
    // Restored before the checks, since a failing QCOMPARE returns at once and would skip it.
    qputenv("TMPDIR", tmp);
    QCOMPARE(r.status, 1);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(r.err));
    QCOMPARE(file.readAll(), QByteArray("the report of last time"));
    // Searches m_dir, where earlier lies, so a temporary copy left beside the report is caught.
    QVERIFY(leftBehind(m_dir.path()).isEmpty());
}

void TestMonthly::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    // Each row gives the arguments and the reason expected on the first error line.
    QTest::newRow("no output") << QStringList{"monthly", "2025/03"}
                               << "monthly needs --out FILE ending in .pdf, .html or .xlsx";
    QTest::newRow("another kind") << QStringList{"monthly", "2025/03", "--out", "x.png"}
                                  << "monthly needs --out FILE ending in .pdf, .html or .xlsx";
    QTest::newRow("no month") << QStringList{"monthly", "--out", "x.pdf"}
                              << "a month is needed: YYYY/MM on the server, or a local folder";
    QTest::newRow("an option of render") << QStringList{"monthly", "2025/03", "--out", "x.pdf", "--chart", "overview"}
                                         << "--chart does not go with this command";
    QTest::newRow("render into a page") << QStringList{"render", "x.GRF", "--chart", "overview", "--out", "x.html"}
                                        << "render needs --out FILE ending in .png, .bmp or .pdf";
}

void TestMonthly::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const Result r = run(arguments);
    // Status 2 for bad usage, apart from the 1 of a run that went wrong.
    QCOMPARE(r.status, 2);
    // Only the first line of stderr is compared: the program's name, a colon and the reason.
    QCOMPARE(r.err.section(u'\n', 0, 0), QStringLiteral("zok-report: ") + reason);
}

QTEST_MAIN(TestMonthly)
#include "tst_monthly.moc"
