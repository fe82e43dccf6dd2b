#pragma once
// The main window's own state and its hidden working buffers, kept apart from
// the widgets so the routines that use them can run without a window.

#include "basic/sortedlist.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace shell {

// Index 0 repeats December, so the month before January needs no special case.
inline const std::array<QString, 13> MonthNames = {
    QStringLiteral("Dicembre"), QStringLiteral("Gennaio"),  QStringLiteral("Febbraio"),
    QStringLiteral("Marzo"),    QStringLiteral("Aprile"),   QStringLiteral("Maggio"),
    QStringLiteral("Giugno"),   QStringLiteral("Luglio"),   QStringLiteral("Agosto"),
    QStringLiteral("Settembre"), QStringLiteral("Ottobre"), QStringLiteral("Novembre"),
    QStringLiteral("Dicembre")};

struct Form1Vars {
    int16_t bConnesso = 0; // 0 link down, -1 link up
    QString sAnno;         // selected year, 4 digits
    int16_t iMese = 0;     // selected month 1..12
    QString sMese;         // name of the selected month
    std::array<QString, 13> sNomiMese;
    int16_t iRigaSel = 0; // grid row last clicked (0 = none)
    int16_t iImg = 0;     // slideshow position in List2

    QString RichTBox1;       // text of the last reply
    basic::SortedList List1; // station-record paths of the month
    QStringList List2;       // slideshow picture names
    QStringList List3;       // lines of the loaded record
    QImage Image5;           // the picture just downloaded
};

// The status log: one appended line per event, never cleared.
class StatusLog {
public:
    virtual ~StatusLog() = default;
    virtual void AddItem(const QString &line) = 0;
};

} // namespace shell
