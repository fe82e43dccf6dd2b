#pragma once
// One instance of each window, created on first use and reachable from
// everywhere, with the program's wiring: which event runs which handler.

#include <QString>
#include <QStringList>

namespace windows {
class frmIntro;
class Form1;
class frm_Grf;
} // namespace windows

namespace forms {

windows::frmIntro &introWindow();
// A saved record for the main window to open once the terms are accepted.
void openRecordAfterTerms(const QString &path, int month);
// Unloads the start window; the next introWindow() would create a new one.
void unloadIntro();

// Lines for the main window's status log once it loads (settings passed over).
void logOnLoad(const QStringList &lines);

windows::Form1 &mainWindow();
bool mainWindowLoaded();

// The report window reads the main window's record buffer.
windows::frm_Grf &reportWindow();
bool reportWindowLoaded();

// Deletes every window (tests start each case afresh).
void destroyAll();

// Makes EndProgram close every window and leave the event loops.
void installProgramEnder();

} // namespace forms
