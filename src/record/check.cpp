/*
 * Decides whether a record file's text is a record, and collects its samples in the same pass.
 * ScanRecord walks the lines through basic::ForEachLine. It skips the first line as the title and
 * keeps the next three as the header; when the third arrives, it fixes the month and the highest
 * sample number allowed. Each later line goes to ReadDataLine: accepted samples go into
 * MonthSamples, and other non-blank lines count as bad. After the pass, problemOf turns what was
 * seen into a NotARecord reason.
 */
#include "check.h"

#include "basic/lines.h"
#include "basic/wholenumber.h"
#include "header.h"
#include "sample.h"

#include <QDate>
#include <iterator>

namespace record {

std::optional<Sample> ReadDataLine(QStringView line, int lastSample)
{
    // Every field except FlagCampoOK, in Field order. values[0] is the sample number, and this
    // order must match the Sample initializer at the end.
    static constexpr Field Read[] = {Field::SampleNumber, Field::Campo,      Field::Deviazione,
                                     Field::Stereo,       Field::Rds,        Field::Sovramod,
                                     Field::Variazione,   Field::LivelloCampoOK};
    constexpr FieldPlace last = Place(Field::LivelloCampoOK);
    // LivelloCampoOK ends at character 34+2-1 = 35, so a line shorter than 35 characters cannot
    // hold every field, and the indexing below stays in range.
    if (line.size() < last.start + last.width - 1)
        return std::nullopt;
    // At most four digits each: every value fits, as Val and CInt read it.
    int16_t values[std::size(Read)];
    for (size_t k = 0; k < std::size(Read); ++k) {
        const FieldPlace place = Place(Read[k]);
        int i = place.start - 1;
        const int end = i + place.width;
        // Blanks may pad a number on the left, as Val reads it.
        while (i < end - 1 && line[i] == u' ')
            ++i;
        int value = 0;
        for (; i < end; ++i) {
            // Any other character, including a sign or a trailing blank, rejects the whole line.
            if (line[i] < u'0' || line[i] > u'9')
                return std::nullopt;
            value = value * 10 + (line[i].unicode() - u'0');
        }
        values[k] = int16_t(value);
    }
    // ScanRecord passes no lastSample, so the default LastMonthSample (4465) is the limit here;
    // the month's own limit is checked there.
    if (values[0] < 1 || values[0] > lastSample)
        return std::nullopt;
    // Only exactly 'U' sets flagged; the character itself is kept as it stands.
    const QChar flag = line[Place(Field::FlagCampoOK).start - 1];
    return Sample{values[0], values[1], values[2], values[3], values[4], values[5],
                  values[6], flag == u'U', values[7], flag};
}

namespace {
// Why the lines are no record, from what a pass over them found.
QString problemOf(const QStringList &List3, bool dataLine, bool otherLines)
{
    if (List3.size() < 3)
        return QStringLiteral("fewer than three header lines");
    if (!basic::CalendarYear(ReadRecordHeader(List3).Anno))
        return QStringLiteral("no year in its third header line");
    // Only header lines is a record of a month without samples yet.
    return dataLine || !otherLines ? QString() : QStringLiteral("no line of it is a data line");
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}
} // namespace

QString NotARecord(const QString &problem)
{
    return QStringLiteral("not a record (") + problem + u')';
}

ScannedRecord ScanRecord(QStringView text, int month, DataLines keep)
{
    ScannedRecord scan;
    // Until the header fixes month and year, the limit stays at the one for day 31.
    int lastSample = LastMonthSample;
    bool title = true;
    bool dataLine = false;
    bool otherLines = false;
    // The count this returns is compared with MaxRecordLines after the pass.
    const qsizetype lines = basic::ForEachLine(text, MaxRecordLines + 1, [&](QStringView line) {
        // The title line, then the header, then the month is known.
        if (title) {
            title = false;
            return true;
        }
        if (scan.header.size() < 3) {
            scan.header.append(line.toString());
            if (scan.header.size() == 3) {
                // A month outside 1..12 falls back to the header's "MESE" month. When that is 0,
                // the QDate is invalid and the limit stays unchanged.
                scan.month = month >= 1 && month <= 12 ? month : HeaderMonth(scan.header);
                const QDate first(basic::WholeNumber(ReadRecordHeader(scan.header).Anno, 4), scan.month, 1);
                if (first.isValid())
                    lastSample = first.daysInMonth() * SamplesPerDay + 1;
            }
            return true;
        }
        if (const std::optional<Sample> sample = ReadDataLine(line)) {
            dataLine = true;
            // A sample numbered past lastSample is not stored; it falls through and counts as a
            // bad line.
            if (sample->n.value() <= lastSample) {
                scan.samples.add(*sample);
                if (keep == DataLines::AlsoInFileOrder)
                    scan.inFileOrder.push_back(*sample);
                return true;
            }
        } else {
            otherLines = otherLines || !isBlank(line);
        }
        // Reached by non-data lines and by out-of-range samples. The bool adds 1 only for a
        // non-blank line, so blank lines never count.
        scan.badLines += !isBlank(line);
        return true;
    });
    // Too many lines is reported in place of any other problem.
    if (lines > MaxRecordLines) {
        scan.error = NotARecord(QStringLiteral("more than 100000 lines"));
    } else {
        const QString problem = problemOf(scan.header, dataLine, otherLines);
        if (!problem.isEmpty())
            scan.error = NotARecord(problem);
    }
    return scan;
}

} // namespace record
