#pragma once
// zok-report: statistics, CSV and charts of one record from the command line,
// through the same record model, transfer and chart code as the windows.

#include "arguments.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace cli {

// The exit statuses.
enum Status { Ok = 0, Unreadable = 1, BadUsage = 2 };

// The whole program after the application object exists: the arguments
// (the program first) and the ZOK_SERVER value; results go to out, reasons
// to err. The render command needs a GUI application for its fonts.
int RunReport(const QStringList &arguments, const QString &serverEnvironment, QIODevice &out, QIODevice &err);

// The commands once their arguments are checked (commands.h): stats, csv and
// render read one record; summary, check and monthly a month of records, or
// (check) one record.
int RunStats(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
             QIODevice &err);
int RunCsv(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
           QIODevice &err);
int RunRender(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
              QIODevice &err);
int RunNetwork(const Command &c, const QStringList &arguments, const QString &serverEnvironment, QIODevice &out,
               QIODevice &err);

} // namespace cli
