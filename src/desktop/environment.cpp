/*
 * Keeps the program's replaceable contacts with the world in file-local globals: the home mode and
 * an optional override folder, the date and time clocks, and the ending flag with the action
 * EndProgram runs. Each setter hands back the value it replaced, so a test can put it back
 * afterwards. ExportHome reads the export folder from the settings files only for an installed
 * program without an override.
 */
#include "environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace desktop {

namespace {
QString g_appPath;
ProgramHome g_home = ProgramHome::ExecutableFolder;
std::function<QDate()> g_clock;
std::function<QDateTime()> g_timeClock;
bool g_ending = false;
// By default, ending quits Qt's event loop with exit code 0.
std::function<void()> g_ender = [] { QCoreApplication::exit(0); };
} // namespace

void setProgramHome(ProgramHome home)
{
    g_home = home;
}

QString ProgramFolder()
{
    if (g_home == ProgramHome::ExecutableFolder) {
        // Asked before Qt starts too, by --help.
        return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/campovista");
}

QString AppPath()
{
    // A folder set by setAppPath wins and is not created here.
    if (!g_appPath.isEmpty())
        return g_appPath;
    const QString folder = ProgramFolder();
    // Only the user's data folder is created, along with any missing parents.
    if (g_home == ProgramHome::UserDataFolder)
        QDir().mkpath(folder);
    return folder;
}

QString setAppPath(const QString &path)
{
    return std::exchange(g_appPath, path);
}

QString ExportHome(const SettingsFiles &files, QStringList *problems)
{
    // With an override or a build-folder run, exports go beside the program's own files.
    if (!g_appPath.isEmpty() || g_home == ProgramHome::ExecutableFolder)
        return AppPath();
    const QString home = QDir::homePath();
    // The judge returns an empty string to accept a value, or else the reason it was passed over.
    const Setting setting = ReadSetting(files, QStringLiteral("export/folder"), [](const QString &v) {
        return QDir::isAbsolutePath(v) || v.startsWith(QStringLiteral("~/")) ? QString()
                                                                              : QStringLiteral("is no folder from / or ~/");
    });
    if (problems)
        *problems << setting.problems;
    if (!setting.value.isEmpty())
        return QDir::cleanPath(setting.value.startsWith(u'~') ? home + setting.value.mid(1) : setting.value);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Campovista");
}

QDate Today()
{
    // An empty std::function tests false, so installing an empty clock brings back the system's.
    return g_clock ? g_clock() : QDate::currentDate();
}

std::function<QDate()> setClock(std::function<QDate()> clock)
{
    return std::exchange(g_clock, std::move(clock));
}

QDateTime Now()
{
    return g_timeClock ? g_timeClock() : QDateTime::currentDateTime();
}

std::function<QDateTime()> setTimeClock(std::function<QDateTime()> clock)
{
    return std::exchange(g_timeClock, std::move(clock));
}

void EndProgram()
{
    g_ending = true;
    // The flag is raised before the signal, so slots and any later waits already see
    // ProgramEnding() as true.
    emit programLife().ending();
    // With an empty ender, the program only raises the flag and the signal.
    if (g_ender)
        g_ender();
}

ProgramLife &programLife()
{
    // Created on the first call, so the QObject lives in the thread that first asks for it.
    static ProgramLife life;
    return life;
}

bool ProgramEnding()
{
    return g_ending;
}

std::function<void()> setProgramEnder(std::function<void()> ender)
{
    // After the swap, `ender` holds the old action, which is returned.
    std::swap(g_ender, ender);
    return ender;
}

void resetProgramEnding()
{
    g_ending = false;
}

} // namespace desktop
