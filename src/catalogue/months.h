#pragma once
// Moving the selected month between the current month and the one before it.

#include "mainstate.h"

namespace catalogue {

enum class MonthStep { Moved, Refused, Ignored };

// "<-": only from the current month (by the clock's month number). On a
// refusal `refusedName` gets the name of the month that was asked for.
MonthStep StepBack(MainState &form, int clockMonth, QString &refusedName);

// "+>": from any month but the current one.
MonthStep StepForward(MainState &form, int clockMonth);

} // namespace catalogue
