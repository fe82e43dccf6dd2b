#include "sample.h"

#include "basic/vbtext.h"

namespace record {

namespace {

// As CInt(Val(...)) of the field, without a copy: this runs for every field of
// every line. Digits padded with blanks, as data lines hold them, are read
// here; anything else as Val reads it.
bool number(QStringView line, Field field, Int16 &value)
{
    const FieldPlace place = Place(field, MonthNumberWidth);
    const QStringView text = line.mid(place.start - 1, place.width);
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    int digits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        digits = digits * 10 + (text[i].unicode() - u'0');
    if (i == text.size()) {
        value = Int16(int16_t(digits));
        return true;
    }
    try {
        value = basic::CInt(basic::Val(text));
        return true;
    } catch (const basic::RuntimeError &) {
        value = Int16();
        return false;
    }
}

} // namespace

QString RawField(QStringView line, Field field, int numberWidth)
{
    const FieldPlace place = Place(field, numberWidth);
    return line.mid(place.start - 1, place.width).toString();
}

Sample ReadMonthSample(QStringView line)
{
    Sample s{};
    uint16_t unreadable = 0;
    const auto read = [&](Field field, Int16 &value) {
        if (!number(line, field, value))
            unreadable |= uint16_t(1u << unsigned(field));
    };
    read(Field::SampleNumber, s.n);
    read(Field::Campo, s.Campo);
    read(Field::Deviazione, s.Deviazione);
    read(Field::Stereo, s.Stereo);
    read(Field::Rds, s.Rds);
    read(Field::Sovramod, s.Sovramod);
    read(Field::Variazione, s.Variazione);
    read(Field::LivelloCampoOK, s.LivelloCampoOK);
    const qsizetype flagAt = Place(Field::FlagCampoOK, MonthNumberWidth).start - 1;
    s.FlagCampoOK = line.size() > flagAt ? line[flagAt] : QChar();
    s.flagged = s.FlagCampoOK == u'U';
    s.unreadable = unreadable;
    return s;
}

Sample FillerSample(int n)
{
    Sample s{};
    s.n = Int16(int16_t(n));
    s.FlagCampoOK = u'0';
    return s;
}

} // namespace record
