// One full 31-day record (4,464 samples) from the demo server to the charts:
// the download into the record buffer, the record model, the overview, a grid
// click through to the overview on show, each day chart and a mouse move on it.
// Aims: LoadDayData under 1 ms, DrawOverview under 15 ms, click to overview
// under 50 ms, a day chart under 10 ms, a mouse move under 20 microseconds;
// a header line of 30 MB shown in under 100 ms, adding under 100 MB.

#include "app/forms.h"
#include "catalogue/recorddownload.h"
#include "basic/lines.h"
#include "catalogue/recordgrid.h"
#include "charts/daycharts.h"
#include "charts/overview.h"
#include "demoserver.h"
#include "desktop/environment.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "report/cursorreadout.h"
#include "report/recordmodel.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <cstring>

#include <benchmark/benchmark.h>

namespace {

struct NullLog : desktop::StatusLog {
    void AddItem(const QString &) override {}
};

QString g_baseUrl;
QStringList g_cells;     // grid cells 0..3 of the record
QStringList g_recordLines; // what the record buffer holds after the download

void BM_RecordDownload(benchmark::State &state)
{
    diruz::LinkState link;
    link.bConnesso = -1;
    diruz::Transfer inet;
    NullLog log;
    const QString url = diruz::RecordFileUrl(g_cells[0], g_cells[1], g_cells[2], g_cells[3]);
    for (auto _ : state) {
        QStringList lines;
        if (catalogue::DownloadRecord(link, inet, url, log, lines) != catalogue::RecordLoad::Loaded)
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(g_recordLines.size());
}
BENCHMARK(BM_RecordDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadDayData(benchmark::State &state)
{
    report::RecordModel model;
    for (auto _ : state)
        benchmark::DoNotOptimize(report::LoadDayData(g_recordLines, 15, model));
    state.counters["day_lines"] = double(model.day.size());
}
BENCHMARK(BM_LoadDayData)->Unit(benchmark::kMicrosecond);

void BM_DrawOverview(benchmark::State &state)
{
    report::RecordModel model;
    report::LoadDayData(g_recordLines, 0, model);
    charts::ChartPage page;
    const record::RecordHeader &h = model.header;
    const charts::ChartHeader header{h.Intest2, g_cells[3], QStringLiteral("DICEMBRE"), h.Anno,
                                     h.sIntest0, h.Intest1, h.sCampoOK};
    for (auto _ : state)
        benchmark::DoNotOptimize(charts::DrawOverview(page, model.month, header));
}
BENCHMARK(BM_DrawOverview)->Unit(benchmark::kMillisecond);

// The process's resident memory, in KiB: now, or at its peak since the last
// reset of the peak.
long MemoryKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

void ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A header line of 30 MB (inside the download's cap) from the record model
// to the overview drawn. Aim: under 100 ms, and under 100 MB beyond the
// record buffer that holds the line.
void BM_OverviewOfALongHeader(benchmark::State &state)
{
    QStringList lines = g_recordLines;
    lines[0] = lines[0].left(12) + QString(30 * 1024 * 1024, u'X');
    report::RecordModel model;
    charts::ChartPage page;
    const long before = MemoryKiB("VmRSS:");
    ResetPeakMemory();
    for (auto _ : state) {
        report::LoadDayData(lines, 0, model);
        const record::RecordHeader &h = model.header;
        const charts::ChartHeader header{h.Intest2, g_cells[3], QStringLiteral("DICEMBRE"), h.Anno,
                                         h.sIntest0, h.Intest1, h.sCampoOK};
        benchmark::DoNotOptimize(charts::DrawOverview(page, model.month, header));
    }
    state.counters["added_peak_mb"] = double(MemoryKiB("VmHWM:") - before) / 1024;
}
BENCHMARK(BM_OverviewOfALongHeader)->Unit(benchmark::kMillisecond);

// Day 15 of the month, both charts, each drawn whole.
void BM_DrawDayChart(benchmark::State &state)
{
    report::ReportState report;
    report::LoadDayData(g_recordLines, 15, report.model);
    charts::ChartPage page;
    const charts::ChartHeader header = report::ReportHeader(report);
    const bool field = state.range(0) == 2;
    for (auto _ : state) {
        if (field)
            charts::DrawFieldDay(page, report.model.month, report.model.day, header, 15);
        else
            charts::DrawModulationDay(page, report.model.day, header, 15);
    }
    state.SetLabel(field ? "field strength" : "modulation");
}
BENCHMARK(BM_DrawDayChart)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The readout following the pointer across the day, overlay and canvas
// updated, the screen not repainted.
void BM_MouseMoveOnDayChart(benchmark::State &state)
{
    report::ReportState report;
    report::LoadDayData(g_recordLines, 15, report.model);
    report.iGrafico = report::ChartKind(state.range(0));
    charts::ChartPage page;
    const charts::ChartHeader header = report::ReportHeader(report);
    if (report.iGrafico == report::ChartKind::FieldDay)
        charts::DrawFieldDay(page, report.model.month, report.model.day, header, 15);
    else
        charts::DrawModulationDay(page, report.model.day, header, 15);
    double x = 1700;
    for (auto _ : state) {
        benchmark::DoNotOptimize(report::Pic_MouseMove(report, page, x, 5000));
        x = x > 10500 ? 1700 : x + 7;
    }
    state.SetLabel(report.iGrafico == report::ChartKind::FieldDay ? "field strength" : "modulation");
}
BENCHMARK(BM_MouseMoveOnDayChart)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The whole click: download, temporary file, record buffer, the report
// window's activation with its load and overview.
void BM_GridClickToOverview(benchmark::State &state)
{
    windows::Form1 &f = forms::mainWindow();
    f.bConnesso = -1;
    f.grd->setRows(2);
    for (int c = 0; c < 4; ++c)
        f.grd->setTextMatrix(1, c, g_cells[c]);
    for (auto _ : state) {
        f.iRigaSel = 0; // forces the download
        f.grd_Click(1);
        if (forms::reportWindow().iGrafico != report::ChartKind::Overview)
            state.SkipWithError("no overview");
    }
}
BENCHMARK(BM_GridClickToOverview)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    desktop::setAppPath(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    desktop::setMessageSink([](const desktop::Message &) {});

    // In January the month before is a whole December of 31 days.
    demo::TreeOptions options;
    options.now = QDateTime(QDate(2027, 1, 10), QTime(12, 0));
    const demo::Tree tree = demo::BuildTree(options);
    for (const auto &[path, content] : tree) {
        const QString p = QString::fromStdString(path);
        if (p.endsWith(QStringLiteral(".GRF")) && p.contains(QStringLiteral("/2026/12M/"))) {
            g_cells = catalogue::SplitRecordPath(p.mid(QStringLiteral("/topic/zokk_up/").size()));
            g_recordLines = basic::SplitLines(QString::fromStdString(content)).mid(1);
            g_recordLines << QStringLiteral("}");
            break;
        }
    }
    demo::DemoServer server(tree);
    g_baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.start(0));
    diruz::setBaseUrl(g_baseUrl);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::destroyAll();
    return 0;
}
