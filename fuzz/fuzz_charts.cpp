// Any record lines through the record model, the three charts, and a sweep of
// mouse moves, releases and clicks over each chart; then the month statistics
// and the CSV of the same lines, which must account for every data line: no
// crash, no sanitizer report, no exception escaping.

#include "charts/chartpage.h"
#include "record/check.h"
#include "record/header.h"
#include "charts/daycharts.h"
#include "charts/overview.h"
#include "report/chartswitch.h"
#include "report/cursorreadout.h"
#include "report/monthstats.h"
#include "report/recordcsv.h"
#include "report/recordmodel.h"
#include "report/reportstate.h"

#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Builds a single QGuiApplication on the offscreen platform; being static, it outlives every
// input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

namespace {
// Moves the pointer over 24 positions derived from the seed: x runs from 1500 to 10905 and y from
// 400 to 10300. With seed 0, k=0 gives (1500, 400) and k=1 gives (5015, 5700). After every fifth
// move (k = 4, 9, 14, 19) it also releases and clicks.
void sweep(report::ReportState &state, charts::ChartPage &page, const QStringList &List3, uint8_t seed)
{
    for (int k = 0; k < 24; ++k) {
        const double x = 1500 + ((seed + 37 * k) % 100) * 95.0;
        const double y = 400 + ((seed * 7 + 53 * k) % 100) * 100.0;
        report::Pic_MouseMove(state, page, x, y);
        if (k % 5 == 4) {
            report::Pic_MouseUp(state, y);
            report::Pic_Click(state, page, List3);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first two bytes are the day and the seed; with fewer, there is nothing to read.
    if (size < 2)
        return 0;
    // Days run from 0 to 39, so values beyond a month's last day are tried too.
    const int16_t day = int16_t(data[0] % 40);
    const uint8_t seed = data[1];
    const QStringList List3 = QString::fromLatin1(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2))
                                  .split(u'\n');

    report::ReportState state;
    state.iGiorno = day;
    charts::ChartPage page;
    report::LoadDayData(List3, day, state.model);
    const charts::ChartHeader header = report::ReportHeader(state);
    // The sweep runs under Overview only when the overview was drawn, and under None otherwise.
    state.iGrafico = charts::DrawOverview(page, state.model.month, header) ? report::ChartKind::Overview : report::ChartKind::None;
    sweep(state, page, List3, seed);

    // Set again so that the field chart gets the input's day, whatever the overview sweep left in
    // the state.
    state.iGiorno = day;
    report::ShowFieldDay(state, page, List3);
    state.iGrafico = report::ChartKind::FieldDay;
    sweep(state, page, List3, seed);

    report::ShowModulationDay(state, page, List3);
    state.iGrafico = report::ChartKind::ModulationDay;
    sweep(state, page, List3, seed);

    // A title line is put in front, so List3 is scanned as the lines that follow a reply's first
    // line.
    const record::ScannedRecord scan = record::ScanRecord(
        QStringLiteral("title\n") + List3.join(u'\n'), 0, record::DataLines::AlsoInFileOrder);
    const report::MonthStats stats = report::MonthStatistics(scan.samples, std::min<int>(day, 31));
    int present = 0;
    for (const report::SampleStats &d : stats.days) {
        // A day holds at most 144 samples, and each of its counts is at most the day's present
        // samples.
        if (d.present > 144 || d.fieldOk > d.present || d.overLimit > d.present || d.stereo > d.present)
            std::abort();
        present += d.present;
    }
    // The per-day present counts must add up to the month's, which cannot exceed the data lines
    // read in file order.
    if (present != stats.month.present || stats.month.present > qsizetype(scan.inFileOrder.size()))
        std::abort();
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    // The CSV must hold exactly one CRLF line per data line plus one more.
    if (!report::WriteRecordCsv(record::ReadRecordHeader(scan.header), scan.inFileOrder, QDate(2026, 3, 1), csv)
        || csv.data().count("\r\n") != 1 + qsizetype(scan.inFileOrder.size()))
        std::abort();
    return 0;
}
