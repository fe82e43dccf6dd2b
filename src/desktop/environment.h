#pragma once
// The program's contacts with the world that tests must be able to replace:
// its own folder, the clock and the way the program ends.

#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// Where the program keeps its files (tmp, immagini): beside the executable
// when it runs from its build folder or any folder it was unpacked into; in
// the user's data folder (~/.local/share/campovista) when installed, so that
// nothing is ever written beside an installed program.
enum class ProgramHome { ExecutableFolder, UserDataFolder };
void setProgramHome(ProgramHome home);
// The folder the program keeps its files in, not made yet.
QString ProgramFolder();

// The program's own folder: the one a test installed, else ProgramFolder(),
// made when it is the user's data folder and does not exist yet.
QString AppPath();
// Installs another folder (empty: the executable's); returns the one before.
QString setAppPath(const QString &path);

// The folder that holds the exported charts' grafici folder: the program's
// own folder when it runs from its build folder or a test gave one; for the
// installed program the one the settings name ([export] folder=, from / or
// ~/), else Campovista in the user's documents folder (XDG_DOCUMENTS_DIR of
// user-dirs.dirs, else ~/Documents), where a file manager shows them. A
// setting passed over adds its line to problems.
QString ExportHome(const SettingsFiles &files = SettingsFilesInUse(), QStringList *problems = nullptr);

// Today's date by the system clock, or by the clock a test installed.
QDate Today();
// Installs another clock (empty: the system's); returns the one before.
std::function<QDate()> setClock(std::function<QDate()> clock);

// The moment now by the system clock, or by the clock a test installed.
QDateTime Now();
std::function<QDateTime()> setTimeClock(std::function<QDateTime()> clock);

// Ends the program at once: every window goes, nothing is asked or saved.
// Waits in progress notice through ProgramEnding() and give up.
void EndProgram();
bool ProgramEnding();

// Raises ending() when EndProgram runs, so every local wait can give up at once.
class ProgramLife : public QObject {
    Q_OBJECT
signals:
    void ending();
};
ProgramLife &programLife();
// Replaces what EndProgram does after raising the flag; returns the old one.
std::function<void()> setProgramEnder(std::function<void()> ender);
// Lowers the flag again (tests that end the program more than once).
void resetProgramEnding();

} // namespace desktop
