/*
 * Turns a record's text lines into a RecordModel. LoadDayData parses the header and each data
 * line, and keeps the chosen day's samples, renumbered. FillGaps fills the holes in their
 * numbering, and IndexDayList maps each number to a position for DaySampleOf. IndexDayList must
 * run after any change to day.
 */
#include "recordmodel.h"

#include "basic/int16.h"
#include "basic/runtimeerror.h"
#include "record/monthsamples.h"

#include <utility>

namespace report {

using basic::Int16;
using record::SamplesPerDay;

namespace {

// Inserts fillers for the samples missing from the day, as the scan of each
// sample number 1..144 finds them; a number beyond the last sample makes the
// scan look no further.
void FillGaps(RecordModel &model)
{
    std::vector<record::Sample> &day = model.day;
    std::vector<qsizetype> &lines = model.dayLines;
    // Keeps day and dayLines parallel; a filler's line is -1.
    const auto insert = [&](size_t at, int n) {
        day.insert(day.begin() + qsizetype(at), record::FillerSample(n));
        lines.insert(lines.begin() + qsizetype(at), -1);
    };
    for (int k = 1; k <= SamplesPerDay; ++k) {
        const size_t c = day.size();
        for (size_t j = 0; j < c; ++j) {
            const int v = day[j].n.value();
            if (v == k)
                break;
            if (v > k) {
                insert(size_t(k - 1), k);
                break;
            }
        }
        // For [1, 3]: k = 2 inserts 2 at position 1, then k = 3 finds 3 and appends 4, and so on
        // up to 145; an empty day stays empty.
        if (day.size() == size_t(k))
            insert(day.size(), k + 1);
    }
}

} // namespace

bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model)
{
    try {
        model.month.clear();
        model.day.clear();
        model.dayLines.clear();
        model.lines = List3;

        // For giorno 2: lo = 144 and hi = 290, so samples 145..289 are kept and become 1..145.
        const Int16 lo = (Int16(giorno) - Int16(1)) * Int16(SamplesPerDay);
        const Int16 hi = Int16(giorno) * Int16(SamplesPerDay) + Int16(2);

        // Emptied first: a header line of megabytes is then held once, not twice.
        model.header = {};
        model.header = record::ReadRecordHeader(List3);

        model.month.reserve(size_t(std::max<qsizetype>(List3.size() - 3, 0)));
        for (qsizetype i = 3; i < List3.size(); ++i) {
            const record::Sample sample = record::ReadMonthSample(List3[i]);
            model.month.push_back(sample);
            if (lo < sample.n && sample.n < hi) {
                record::Sample day = sample;
                day.n = sample.n - lo;
                model.day.push_back(day);
                model.dayLines.push_back(i);
            }
        }

        // Fillers shift positions, so indexing has to come after them.
        FillGaps(model);
        IndexDayList(model);
        return true;
    } catch (const basic::RuntimeError &) {
        // Rebuilt on failure too, so lookups match the partial day.
        IndexDayList(model);
        return false;
    }
}

void IndexDayList(RecordModel &model)
{
    // Slot n holds the first position of number n; slot 0 is unused.
    model.daySamples.assign(SamplesPerDay + 2, -1);
    for (size_t j = 0; j < model.day.size(); ++j) {
        const int n = model.day[j].n.value();
        if (n >= 1 && n <= SamplesPerDay + 1 && model.daySamples[size_t(n)] < 0)
            model.daySamples[size_t(n)] = qsizetype(j);
    }
}

DaySample DaySampleOf(const RecordModel &model, int n)
{
    if (n < 1 || n > SamplesPerDay + 1 || model.daySamples.size() != size_t(SamplesPerDay + 2))
        return {};
    const qsizetype j = model.daySamples[size_t(n)];
    if (j < 0 || size_t(j) >= model.day.size())
        return {};
    // A filler's -1 gives an empty line; the pointer and view both point into the model and hold
    // only until it changes.
    const qsizetype line = size_t(j) < model.dayLines.size() ? model.dayLines[size_t(j)] : -1;
    return {&model.day[size_t(j)], line >= 0 && line < model.lines.size() ? QStringView(model.lines[line]) : QStringView()};
}

} // namespace report
