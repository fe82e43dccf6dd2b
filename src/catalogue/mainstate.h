#pragma once
// The main window's own state and its hidden working buffers, kept apart from
// the widgets so the routines that use them can run without a window.

#include "basic/sortedlist.h"
#include "diruz/link.h"
#include "record/months.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace catalogue {

// Index 0 repeats December, so the month before January needs no special case.
inline const std::array<QString, 13> MonthNames = [] {
    std::array<QString, 13> names;
    for (int month = 0; month <= 12; ++month)
        names[size_t(month)] = record::MonthName(month ? month : 12);
    return names;
}();

struct MainState : diruz::LinkState {
    QString sAnno;     // selected year, 4 digits
    int16_t iMese = 0; // selected month 1..12
    QString sMese;     // name of the selected month
    std::array<QString, 13> sNomiMese;
    int16_t iRigaSel = 0; // grid row last clicked (0 = none)

    basic::SortedList List1; // station-record paths of the month
    QStringList List3;       // lines of the loaded record
    QStringList loadedRow;   // cells 0..3 of the grid row List3 was loaded from
};

} // namespace catalogue
