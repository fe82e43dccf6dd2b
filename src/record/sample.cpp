#include "sample.h"

#include "basic/vbtext.h"

#include <algorithm>

namespace record {

namespace {

// As CInt(Val(...)) of the field, without a copy: this runs for every field of
// every line. Digits padded with blanks, as data lines hold them, are read
// here; anything else as Val reads it. No field is wider than four
// characters, so every value fits.
Int16 number(QStringView line, Field field)
{
    const FieldPlace place = Place(field);
    const qsizetype from = place.start - 1;
    const qsizetype to = std::min<qsizetype>(line.size(), from + place.width);
    const char16_t *c = line.utf16();
    qsizetype i = from;
    while (i < to && c[i] == u' ')
        ++i;
    int digits = 0;
    for (; i < to && c[i] >= u'0' && c[i] <= u'9'; ++i)
        digits = digits * 10 + (c[i] - u'0');
    if (i >= to)
        return Int16(int16_t(digits));
    return basic::CInt(basic::Val(line.mid(from, place.width)));
}

} // namespace

QString RawField(QStringView line, Field field)
{
    const FieldPlace place = Place(field);
    return line.mid(place.start - 1, place.width).toString();
}

Sample ReadMonthSample(QStringView line)
{
    const qsizetype flagAt = Place(Field::FlagCampoOK).start - 1;
    const QChar flag = line.size() > flagAt ? line[flagAt] : QChar();
    return {number(line, Field::SampleNumber),   number(line, Field::Campo),     number(line, Field::Deviazione),
            number(line, Field::Stereo),         number(line, Field::Rds),       number(line, Field::Sovramod),
            number(line, Field::Variazione),     flag == u'U',                   number(line, Field::LivelloCampoOK),
            flag};
}

Sample FillerSample(int n)
{
    Sample s{};
    s.n = Int16(int16_t(n));
    s.FlagCampoOK = u'0';
    return s;
}

} // namespace record
