#pragma once
// Record lines for the tests, written field by field at the places the
// record format gives them; every other character is a 0.

#include "record/sample.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>
#include <functional>
#include <optional>

struct Fields {
    int campo = 60;
    int deviazione = 50;
    int stereo = 10;
    int rds = 25;
    char flag = 'U';
    int sovramod = 0;
    int variazione = 0;
    int livello = 55;
};

// A month line: a four-digit sample number 1 to 4465.
inline QString MonthLine(int n, const Fields &f = {})
{
    using record::Field;
    QString line(4 + 33, u'0');
    const auto put = [&](Field field, const QString &text) {
        const record::FieldPlace place = record::Place(field);
        line.replace(place.start - 1, place.width, text.rightJustified(place.width, u'0'));
    };
    const auto number = [&](Field field, int value) { put(field, QString::number(value)); };
    number(Field::SampleNumber, n);
    number(Field::Campo, f.campo);
    number(Field::Deviazione, f.deviazione);
    number(Field::Stereo, f.stereo);
    number(Field::Rds, f.rds);
    put(Field::FlagCampoOK, QString(QChar::fromLatin1(f.flag)));
    number(Field::Sovramod, f.sovramod);
    number(Field::Variazione, f.variazione);
    number(Field::LivelloCampoOK, f.livello);
    return line;
}

// A day line, as the tests of the day's samples write them: a three-digit
// sample number 1 to 145 before the block.
inline QString DayLine(int n, const Fields &f = {})
{
    return MonthLine(n, f).mid(1);
}

// Lines as the record model reads them into samples.
inline std::vector<record::Sample> MonthSamples(const QStringList &lines)
{
    std::vector<record::Sample> samples;
    for (const QString &line : lines)
        samples.push_back(record::ReadMonthSample(line));
    return samples;
}

// Day lines: a day line reads as the month line its three-digit number makes
// with a 0 in front.
inline std::vector<record::Sample> DaySamples(const QStringList &lines)
{
    std::vector<record::Sample> samples;
    for (const QString &line : lines)
        samples.push_back(record::ReadMonthSample(u'0' + line));
    return samples;
}

// The month line with one field's characters replaced as they stand, to
// write what no number can be.
inline QString WithField(QString line, record::Field field, const QString &text)
{
    const record::FieldPlace place = record::Place(field);
    return line.replace(place.start - 1, place.width, text.left(place.width).leftJustified(place.width, u' '));
}

// Hand-made months: March 2025, 31 days of 144 samples.
constexpr int MarchDays = 31;
constexpr int MarchSamples = MarchDays * 144;

inline int firstOfDay(int day)
{
    return (day - 1) * 144 + 1;
}

// A March 2025 record file whose field-OK level is -62 dBm, with the samples
// `sample` gives (none where it gives nothing).
inline QByteArray MarchRecord(const QString &site, const std::function<std::optional<Fields>(int)> &sample,
                              int samples = MarchSamples)
{
    QString text = QStringLiteral("ZOK record\r\nZOKFM-GRF 62") + site + QStringLiteral("\r\nPR:") + site
                   + QStringLiteral(" 98.50 MHz\r\nANNO: 2025 MESE: 03\r\n");
    for (int n = 1; n <= samples; ++n)
        if (const std::optional<Fields> f = sample(n))
            text += MonthLine(n, *f) + QStringLiteral("\r\n");
    return text.toLatin1();
}
