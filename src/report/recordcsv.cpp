/*
 * Writes a record as a CSV table. CsvField quotes one field when it needs quoting. WriteRecordCsv
 * builds the leading station, programme and year columns once, each cut, made plain and quoted. It
 * then writes the header row and one row per sample, each prefixed by that lead. Writing stops at
 * the first row the device does not take in full.
 */
#include "recordcsv.h"

#include "basic/plaintext.h"
#include "record/monthsamples.h"

#include <QTime>

namespace report {

QString CsvField(const QString &text)
{
    // A field with none of the four special characters goes out as it is.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

namespace {

// Stored magnitudes of negative quantities become signed values; a level of
// 0 is no measurement and stays empty rather than reading as 0 dBm.
QString negated(basic::Int16 magnitude)
{
    // Example: a stored 85 gives "-85", and 0 gives an empty field.
    return magnitude.value() == 0 ? QString() : QString::number(-int(magnitude.value()));
}

QString number(basic::Int16 value)
{
    return QString::number(value.value());
}

} // namespace

bool CsvCutsHeader(const record::RecordHeader &header)
{
    return header.Intest1.size() > CsvHeaderTextMax || header.Intest2.size() > CsvHeaderTextMax;
}

bool WriteRecordCsv(const record::RecordHeader &header, std::span<const record::Sample> samples, QDate firstDay,
                    QIODevice &out)
{
    // Plain text: a CSV is read in terminals too.
    const auto text = [](const QString &field) {
        return CsvField(basic::TerminalText(basic::TextPrefix(field, CsvHeaderTextMax)));
    };
    const QByteArray lead =
        (text(header.Intest1) + u',' + text(header.Intest2) + u',' + text(header.Anno) + u',').toUtf8();
    const auto put = [&out](const QByteArray &bytes) { return out.write(bytes) == bytes.size(); };

    // If the header row fails, no sample row is attempted.
    if (!put("station,programme,year,date,time,sample,field_dbm,deviation_khz,stereo_dbc,rds_dbc,"
             "field_ok_flag,overmodulation_pct,variation_pct,field_ok_level_dbm\r\n"))
        return false;
    for (const record::Sample &s : samples) {
        // Sample numbers start at 1, so the index starts at 0. Index 7 gives 01:10 on firstDay,
        // and sample 145 (index 144) gives 00:00 on the next day.
        const int index = s.n.value() - 1;
        const QTime time(index % record::SamplesPerDay / 6, index % 6 * 10);
        // The field-OK level counts on flagged samples only.
        const QString row = firstDay.addDays(index / record::SamplesPerDay).toString(Qt::ISODate) + u','
                            + time.toString(QStringLiteral("HH:mm")) + u',' + number(s.n) + u',' + negated(s.Campo)
                            + u',' + number(s.Deviazione) + u',' + negated(s.Stereo) + u',' + negated(s.Rds) + u','
                            + CsvField(basic::TerminalText(QString(s.FlagCampoOK))) + u',' + number(s.Sovramod) + u','
                            + number(s.Variazione) + u',' + (s.flagged ? negated(s.LivelloCampoOK) : QString())
                            + QStringLiteral("\r\n");
        // Each row is written as soon as it is made, so a failure leaves the rows before it in the
        // output.
        if (!put(lead + row.toUtf8()))
            return false;
    }
    return true;
}

} // namespace report
