#pragma once
// zok-report: statistics, CSV and charts of one record from the command line,
// through the same record model, transfer and chart code as the windows.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

// The exit statuses.
enum Status { Ok = 0, Unreadable = 1, BadUsage = 2 };

struct Command {
    enum class Kind { Help, Stats, Csv, Render };
    Kind kind = Kind::Help;
    QString record;
    bool json = false;
    QString out;   // empty: standard output (csv only)
    QString chart; // "overview", "field" or "modulation"
    int day = 0;
    int scale = 1;
    int month = 0; // --month; 0: not given
};

struct Parsed {
    std::optional<Command> command;
    QString error; // one line when the arguments are refused
};

// arguments[0] is the program. --server is left to diruz::ChooseServer.
Parsed ParseArguments(const QStringList &arguments);

QString Usage();

// The whole program after the application object exists: the arguments
// (the program first) and the ZOK_SERVER value; results go to out, reasons
// to err. The render command needs a GUI application for its fonts.
int RunReport(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err);

} // namespace cli
