#include "sample.h"

#include "basic/vbtext.h"

namespace record {

namespace {
// As RawField, without a copy: this runs for every field of every line.
Int16 number(QStringView line, Field field, int numberWidth)
{
    const FieldPlace place = Place(field, numberWidth);
    return basic::CInt(basic::Val(line.mid(place.start - 1, place.width)));
}
} // namespace

QString RawField(const QString &line, Field field, int numberWidth)
{
    const FieldPlace place = Place(field, numberWidth);
    return basic::Mid(line, place.start, place.width);
}

QString FillerDayLine(int n)
{
    return basic::Format(n, QStringLiteral("000")) + QString(BlockLength, u'0');
}

Sample ReadSample(QStringView line, int numberWidth)
{
    const qsizetype flagAt = Place(Field::FlagCampoOK, numberWidth).start - 1;
    const QChar flag = line.size() > flagAt ? line[flagAt] : QChar();
    return {number(line, Field::SampleNumber, numberWidth),     number(line, Field::Campo, numberWidth),
            number(line, Field::Deviazione, numberWidth), number(line, Field::Stereo, numberWidth),
            number(line, Field::Rds, numberWidth),        number(line, Field::Sovramod, numberWidth),
            number(line, Field::Variazione, numberWidth), flag == u'U',
            number(line, Field::LivelloCampoOK, numberWidth), flag};
}

} // namespace record
