/*
 * Steps the selected month of a MainState back or forward by one, keeping month number, name and
 * year text together. Both steps are judged against the clock's month, and wrapping past January
 * or December shifts the year.
 */
#include "months.h"

#include "basic/vbtext.h"

namespace catalogue {

namespace {
// "2024" with delta -1 gives 2023, written "2023"; shorter results get leading zeros.
QString shiftYear(const QString &sAnno, int delta)
{
    // In floating point, as the year text may hold any number at all.
    return basic::Format(basic::Val(sAnno) + delta, QStringLiteral("0000"));
}
} // namespace

MonthStep StepBack(MainState &form, int clockMonth, QString &refusedName)
{
    const QString name = form.sNomiMese.at(form.iMese - 1);
    if (form.iMese != clockMonth) {
        refusedName = name;
        return MonthStep::Refused;
    }
    form.sMese = name;
    form.iMese = static_cast<int16_t>(form.iMese - 1);
    if (form.iMese == 0) {
        form.iMese = 12;
        form.sAnno = shiftYear(form.sAnno, -1);
    }
    return MonthStep::Moved;
}

MonthStep StepForward(MainState &form, int clockMonth)
{
    if (form.iMese == clockMonth)
        return MonthStep::Ignored;
    form.iMese = static_cast<int16_t>(form.iMese + 1);
    if (form.iMese == 13) {
        form.iMese = 1;
        form.sAnno = shiftYear(form.sAnno, 1);
    }
    form.sMese = form.sNomiMese.at(form.iMese);
    return MonthStep::Moved;
}

} // namespace catalogue
